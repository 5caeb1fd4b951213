// Weak keys: recency-weighted miss rates and median times, each pulled toward the player's average by
// as many imaginary presses as WEAK_KEY_PRIOR_PRESSES, so that three lucky presses make no strength.
#include "progress/weak_keys.h"

#include <algorithm>
#include <cmath>

namespace {

struct Timed {
  double ms;
  double weight;
};

// The time below which half the weight lies; -1 when there is none. A weighted quickselect: the same
// answer as walking the times sorted, without sorting tens of thousands of them.
double weighted_median(std::vector<Timed>& times) {
  double total = 0;
  for (const Timed& t : times) total += t.weight;
  if (total <= 0) return -1;
  const auto by_ms = [](const Timed& a, const Timed& b) { return a.ms < b.ms; };
  size_t lo = 0, hi = times.size();
  double below = 0;  // the weight of the times known to lie before times[lo]
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    std::nth_element(times.begin() + lo, times.begin() + mid, times.begin() + hi, by_ms);
    double left = below;
    for (size_t i = lo; i < mid; i++) left += times[i].weight;
    if (left >= total / 2) {
      hi = mid;
    } else if (left + times[mid].weight >= total / 2) {
      return times[mid].ms;
    } else {
      below = left + times[mid].weight;
      lo = mid + 1;
    }
  }
  return times[std::min(lo, times.size() - 1)].ms;
}

// A miss means trying again, so a letter missed half the time takes twice its time; capped so that a
// letter never struck still gets a finite score.
double expected_ms(double median_ms, double miss_rate) { return median_ms / (1 - std::min(miss_rate, 0.9)); }

}  // namespace

void weak_key_scores(const std::vector<StoreRecentPress>& history, WeakKey out[26], long long before_run) {
  double weight[26] = {}, missed[26] = {}, all_weight = 0, all_missed = 0;
  std::vector<Timed> times[26], all_times;
  for (int l = 0; l < 26; l++) out[l] = WeakKey{};
  double age = -1, w = 1;  // the presses of a run share its age: one weight a run
  for (const StoreRecentPress& p : history) {
    if (p.asked < 'A' || p.asked > 'Z' || !(p.age_days <= STORE_RECENT_DAYS) || p.run_id >= before_run) continue;
    const int l = p.asked - 'A';
    if (p.age_days != age) {
      age = p.age_days;
      w = std::pow(0.5, std::max(0.0, age) / WEAK_KEY_HALF_LIFE_DAYS);
    }
    out[l].presses++;
    weight[l] += w;
    all_weight += w;
    if (!p.struck) {
      missed[l] += w;
      all_missed += w;
    } else if (p.ms >= 0) {
      times[l].push_back({(double)p.ms, w});
      all_times.push_back({(double)p.ms, w});
    }
  }
  if (all_weight <= 0) return;
  const double average_miss = all_missed / all_weight;
  const double average_ms = weighted_median(all_times);
  const double k = WEAK_KEY_PRIOR_PRESSES;
  for (int l = 0; l < 26; l++) {
    if (out[l].presses == 0) continue;
    out[l].miss_rate = (missed[l] + k * average_miss) / (weight[l] + k);
    double timed_weight = 0;
    for (const Timed& t : times[l]) timed_weight += t.weight;
    const double own_ms = weighted_median(times[l]);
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
