// The player's weak keys, defined once: a score per letter from the recent presses' misses and times,
// read by the records screen and by the daily training.
#pragma once
#include <climits>
#include <vector>

#include "progress/profile.h"

struct WeakKey {
  // Expected time to get the letter right (median time over the share of presses that strike), over
  // the player's own figure for all letters: 1 is the player's average, above 1 weaker.
  double score = 1;
  int presses = 0;         // presses asked for the letter in the history read
  double miss_rate = -1;   // recency-weighted, pulled toward the player's average; -1 with no presses
  double median_ms = -1;   // recency-weighted median of the strikes' times, pulled likewise; -1 none
};

constexpr double WEAK_KEY_HALF_LIFE_DAYS = 7;  // a press this old counts half as much as one today
// Presses a letter needs before its own figures count as much as the player's average does.
constexpr double WEAK_KEY_PRIOR_PRESSES = 12;

// Scores for A..Z from the history (runs begun more than STORE_RECENT_DAYS ago are left out, and runs
// from `before_run` on). A letter never asked scores 1.
void weak_key_scores(const std::vector<RecentRunKeys>& runs, WeakKey out[26], long long before_run = LLONG_MAX);
inline void weak_key_scores(const RecentKeys& history, WeakKey out[26], long long before_run = LLONG_MAX) {
  weak_key_scores(history.runs, out, before_run);
}
inline void weak_key_scores(const std::vector<StoreRecentPress>& history, WeakKey out[26],
                            long long before_run = LLONG_MAX) {
  weak_key_scores(recent_keys_of(history), out, before_run);
}
// Of the letters with at least one press, up to `max` indices weakest first (ties by letter); returns
// how many.
int weakest_letters(const WeakKey keys[26], int out[], int max);
