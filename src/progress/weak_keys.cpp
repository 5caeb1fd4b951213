// Weak keys: recency-weighted miss rates and median times, each pulled toward the player's average by
// as many imaginary presses as WEAK_KEY_PRIOR_PRESSES, so that three lucky presses make no strength.
#include "progress/weak_keys.h"

#include <algorithm>
#include <cmath>

namespace {

// Strikes' weights by time, for a weighted median: the times a profile keeps are whole milliseconds
// up to a minute.
struct TimeWeights {
  std::vector<double> by_ms = std::vector<double>(60001, 0.0);
  // The sum of the weights, added one strike at a time in the order the strikes came, as the scores'
  // other sums are.
  double total = 0;
  int lo = 60001, hi = -1;  // the times met
  void add(int ms, double weight, int count) {
    by_ms[ms] += weight * count;
    lo = std::min(lo, ms);
    hi = std::max(hi, ms);
    for (int i = 0; i < count; i++) total += weight;
  }
  // The time below which half the weight lies; -1 when there is none. Emptied for the next letter.
  double median_and_clear() {
    double found = -1, below = 0;
    if (total > 0)
      for (int ms = lo; ms <= hi; ms++) {
        if (by_ms[ms] == 0) continue;
        found = ms;
        below += by_ms[ms];
        if (below >= total / 2) break;
      }
    if (hi >= lo) std::fill(by_ms.begin() + lo, by_ms.begin() + hi + 1, 0.0);
    total = 0;
    lo = 60001;
    hi = -1;
    return found;
  }
};

// A miss means trying again, so a letter missed half the time takes twice its time; capped so that a
// letter never struck still gets a finite score.
double expected_ms(double median_ms, double miss_rate) { return median_ms / (1 - std::min(miss_rate, 0.9)); }

}  // namespace

void weak_key_scores(const std::vector<RecentRunKeys>& runs, WeakKey out[26], long long before_run) {
  double weight[26] = {}, missed[26] = {}, all_weight = 0, all_missed = 0;
  for (int l = 0; l < 26; l++) out[l] = WeakKey{};
  std::vector<const RecentRunKeys*> counted;
  std::vector<double> weights;  // each counted run's: the presses of a run share its age
  for (const RecentRunKeys& r : runs) {
    if (!(r.age_days <= STORE_RECENT_DAYS) || r.run_id >= before_run) continue;
    const double w = std::pow(0.5, std::max(0.0, r.age_days) / WEAK_KEY_HALF_LIFE_DAYS);
    counted.push_back(&r);
    weights.push_back(w);
    // One press at a time, so that the sums come out as they would press by press.
    for (int l = 0; l < 26; l++) {
      out[l].presses += r.asked[l];
      for (int i = 0; i < r.asked[l]; i++) weight[l] += w;
      for (int i = 0; i < r.missed[l]; i++) missed[l] += w;
    }
    for (int i = 0; i < r.presses; i++) all_weight += w;
    for (int l = 0; l < 26; l++)
      for (int i = 0; i < r.missed[l]; i++) all_missed += w;
  }
  if (all_weight <= 0) return;
  TimeWeights times;
  for (size_t i = 0; i < counted.size(); i++)
    for (const KeyTime& t : counted[i]->times) times.add(t.ms, weights[i], t.count);
  const double average_miss = all_missed / all_weight;
  const double average_ms = times.median_and_clear();
  const double k = WEAK_KEY_PRIOR_PRESSES;
  for (int l = 0; l < 26; l++) {
    if (out[l].presses == 0) continue;
    out[l].miss_rate = (missed[l] + k * average_miss) / (weight[l] + k);
    for (size_t i = 0; i < counted.size(); i++) {
      const std::vector<KeyTime>& ts = counted[i]->times;
      // By letter: the letter's times lie together.
      auto at = std::lower_bound(ts.begin(), ts.end(), l, [](const KeyTime& t, int letter) { return t.letter < letter; });
      for (; at != ts.end() && at->letter == l; ++at) times.add(at->ms, weights[i], at->count);
    }
    const double timed_weight = times.total;
    const double own_ms = times.median_and_clear();
    if (average_ms > 0) {
      out[l].median_ms = own_ms < 0 ? average_ms : (timed_weight * own_ms + k * average_ms) / (timed_weight + k);
      out[l].score = expected_ms(out[l].median_ms, out[l].miss_rate) / expected_ms(average_ms, average_miss);
    } else {
      // No strike has a time yet: the misses alone tell the letters apart.
      out[l].score = (1 + out[l].miss_rate) / (1 + average_miss);
    }
  }
}

int weakest_letters(const WeakKey keys[26], int out[], int max) {
  int letters[26], n = 0;
  for (int l = 0; l < 26; l++)
    if (keys[l].presses > 0) letters[n++] = l;
  std::stable_sort(letters, letters + n, [&](int a, int b) { return keys[a].score > keys[b].score; });
  n = std::min(n, std::max(max, 0));
  for (int i = 0; i < n; i++) out[i] = letters[i];
  return n;
}
