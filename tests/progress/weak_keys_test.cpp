// Weak keys from made-up histories: misses and slowness make a letter weak, newer presses count more,
// a few lucky presses are no strength, and what the routine must leave out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "progress/profile.h"
#include "progress/weak_keys.h"

namespace {

// `n` presses asked for `letter`, the first `misses` of them missed, the strikes taking `ms` each.
void add(std::vector<StoreRecentPress>& h, char letter, int n, int misses, long ms, double age_days = 0) {
  for (int i = 0; i < n; i++) {
    StoreRecentPress p;
    p.asked = letter;
    p.pressed = i < misses ? (letter == 'Z' ? 'A' : letter + 1) : letter;
    p.struck = i >= misses;
    p.ms = p.struck ? ms : -1;
    p.age_days = age_days;
    h.push_back(p);
  }
}

// An even typist over the middle row: 40 presses a letter, 1 missed, 250 ms.
std::vector<StoreRecentPress> baseline() {
  std::vector<StoreRecentPress> h;
  for (char c : std::string("ASDFGHJKL")) add(h, c, 40, 1, 250);
  return h;
}

std::string weakest(const std::vector<StoreRecentPress>& h, int max) {
  WeakKey keys[26];
  weak_key_scores(h, keys);
  int out[26];
  std::string s;
  for (int i = 0, n = weakest_letters(keys, out, max); i < n; i++) s += (char)('A' + out[i]);
  return s;
}

struct Case {
  const char* name;
  void (*extra)(std::vector<StoreRecentPress>&);
  const char* weakest3;  // the three weakest letters, weakest first
};

const Case cases[] = {
    {"misses make a letter weak",
     [](auto& h) {
       add(h, 'Q', 40, 20, 250);
       add(h, 'W', 40, 8, 250);
     },
     "QWA"},
    {"slowness makes a letter weak",
     [](auto& h) {
       add(h, 'X', 40, 1, 600);
       add(h, 'C', 40, 1, 400);
     },
     "XCA"},
    {"one slow press is no slow letter: the median ignores it",
     [](auto& h) {
       add(h, 'E', 39, 1, 250);
       add(h, 'E', 1, 0, 20000);
       add(h, 'R', 40, 1, 320);
     },
     "RAD"},
    {"three lucky presses are pulled toward the average, below a letter often missed",
     [](auto& h) {
       add(h, 'P', 3, 3, 250);  // three misses out of three
       add(h, 'O', 60, 20, 250);
     },
     "OPA"},
    {"newer presses weigh more: misses from two weeks ago count less than today's",
     [](auto& h) {
       add(h, 'T', 40, 15, 250, 13.5);
       add(h, 'T', 40, 1, 250, 0);
       add(h, 'Y', 40, 1, 250, 13.5);
       add(h, 'Y', 40, 15, 250, 0);
     },
     "YTA"},
    {"presses older than the recent days and presses with nothing asked are left out",
     [](auto& h) {
       add(h, 'U', 40, 40, 250, 20);
       StoreRecentPress none;
       none.asked = 0;
       for (int i = 0; i < 50; i++) h.push_back(none);
       add(h, 'I', 40, 5, 250);
     },
     "IAD"},
};

TEST(WeakKeys, RankTheLettersOfMadeUpHistories) {
  for (const Case& c : cases) {
    std::vector<StoreRecentPress> h = baseline();
    c.extra(h);
    EXPECT_EQ(weakest(h, 3), c.weakest3) << c.name;
  }
}

TEST(WeakKeys, ScoresAreRelativeToThePlayerAndUnaskedLettersAreAverage) {
  std::vector<StoreRecentPress> h = baseline();
  WeakKey keys[26];
  weak_key_scores(h, keys);
  for (char c : std::string("ASDFGHJKL")) {
    EXPECT_NEAR(keys[c - 'A'].score, 1, 1e-9) << c << ": an even typist's letters are all average";
    EXPECT_EQ(keys[c - 'A'].presses, 40);
    EXPECT_NEAR(keys[c - 'A'].miss_rate, 1 / 40.0, 1e-9);
    EXPECT_DOUBLE_EQ(keys[c - 'A'].median_ms, 250);
  }
  EXPECT_EQ(keys['Q' - 'A'].presses, 0);
  EXPECT_EQ(keys['Q' - 'A'].score, 1);
  EXPECT_EQ(keys['Q' - 'A'].miss_rate, -1);
  EXPECT_EQ(weakest({}, 5), "") << "no history, no weak keys";

  // Half of the presses missed takes twice the time on the expected count of tries.
  add(h, 'M', 4000, 2000, 250);
  weak_key_scores(h, keys);
  EXPECT_GT(keys['M' - 'A'].score, keys['A' - 'A'].score * 1.7);
  EXPECT_LT(keys['A' - 'A'].score, 1) << "the average moved toward M, so the others are stronger than it";
}

TEST(WeakKeys, NoTimedStrikesStillRankByMisses) {
  std::vector<StoreRecentPress> h;
  add(h, 'A', 10, 8, -1);
  add(h, 'B', 10, 1, -1);
  EXPECT_EQ(weakest(h, 26), "AB");
  EXPECT_EQ(weakest(h, 1), "A");
  EXPECT_EQ(weakest(h, 0), "");
}

// The median is the time below which half the recency weight lies, whatever the order the presses
// came in: one letter alone (so the pull toward the average changes nothing) against the times
// walked in order, with many ties and exact halves; and a run limit leaves the later runs out.
TEST(WeakKeys, MedianTimeIsTheWeightedMiddleAndRunsCanBeLeftOut) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; round++) {
    SCOPED_TRACE(round);
    std::vector<StoreRecentPress> h;
    const int runs = 1 + (int)(random() % 6);
    for (int r = 0; r < runs; r++) {
      const double age = WEAK_KEY_HALF_LIFE_DAYS * (double)(random() % 3);  // weights 1, 1/2, 1/4: sums exact
      const int n = 1 + (int)(random() % 40);
      for (int i = 0; i < n; i++) {
        StoreRecentPress p;
        p.run_id = r + 1;
        p.asked = p.pressed = 'A';
        p.struck = true;
        p.ms = 100 + 10 * (long)(random() % 30);
        p.age_days = age;
        h.push_back(p);
      }
    }
    const long long limit = round % 2 ? 1 + (long long)(random() % runs) + 1 : LLONG_MAX;
    std::vector<std::pair<double, double>> timed;  // ms, weight
    for (const StoreRecentPress& p : h)
      if (p.run_id < limit) timed.push_back({(double)p.ms, std::pow(0.5, p.age_days / WEAK_KEY_HALF_LIFE_DAYS)});
    std::sort(timed.begin(), timed.end());
    double total = 0, seen = 0, expect = -1;
    for (const auto& t : timed) total += t.second;
    for (const auto& t : timed)
      if (expect < 0 && (seen += t.second) >= total / 2) expect = t.first;
    WeakKey keys[26];
    weak_key_scores(h, keys, limit);
    EXPECT_EQ(keys[0].presses, (int)timed.size());
    EXPECT_DOUBLE_EQ(keys[0].median_ms, expect);
  }
}

// A long run's strikes are counted in batches as they are read: its letters and times come out whole, and
// its figures are those of the same presses cut into many short runs of the same age.
TEST(WeakKeys, ALongRunIsSummedAsItsPressesAreOneByOne) {
  std::mt19937 random(11);
  std::vector<StoreRecentPress> whole, cut;
  int struck[26] = {};
  for (int i = 0; i < 70000; i++) {
    StoreRecentPress p;
    p.asked = (char)('A' + random() % 26);
    p.struck = random() % 10 != 0;
    p.pressed = p.struck ? p.asked : 'Q';
    p.ms = p.struck ? 150 + (long)(random() % 700) : -1;
    p.age_days = 3;
    p.run_id = 1;
    whole.push_back(p);
    p.run_id = 1 + i / 500;
    cut.push_back(p);
    if (p.struck) struck[p.asked - 'A']++;
  }
  const RecentKeys keys = recent_keys_of(whole);
  ASSERT_EQ(keys.runs.size(), 1u);
  int counted[26] = {};
  for (size_t i = 0; i < keys.runs[0].times.size(); i++) {
    const KeyTime& t = keys.runs[0].times[i];
    counted[t.letter] += t.count;
    if (i > 0) {
      const KeyTime& before = keys.runs[0].times[i - 1];
      EXPECT_TRUE(before.letter < t.letter || (before.letter == t.letter && before.ms < t.ms)) << i;
    }
  }
  for (int l = 0; l < 26; l++) EXPECT_EQ(counted[l], struck[l]) << (char)('A' + l);
  WeakKey a[26], b[26];
  weak_key_scores(keys, a);
  weak_key_scores(cut, b);
  for (int l = 0; l < 26; l++) {
    SCOPED_TRACE((char)('A' + l));
    EXPECT_EQ(a[l].presses, b[l].presses);
    EXPECT_EQ(a[l].score, b[l].score);
    EXPECT_EQ(a[l].miss_rate, b[l].miss_rate);
    EXPECT_EQ(a[l].median_ms, b[l].median_ms);
  }
}

}  // namespace
