// The score and its ranks. The thresholds follow the typists the balance sweep plays: a beginner at
// 1.5 keys/s and 85 % scores about 40 (D), a typist at 2.5 keys/s and 90 % about 100 (B), a practised
// one at 4 keys/s and 95 % about 200 (A); S and beyond are for faster typing, and clean.
#include "progress/score.h"

const char* const rank_names[RANK_COUNT] = {"E", "D", "C", "B", "A", "S", "SS", "SSS"};
const double rank_thresholds[RANK_COUNT] = {0, 30, 60, 100, 150, 220, 300, 400};

double keys_per_minute(int presses_struck, double fight_seconds) {
  return fight_seconds > 0 && presses_struck > 0 ? presses_struck * 60.0 / fight_seconds : 0;
}

double run_score(int presses, int presses_struck, double fight_seconds) {
  if (presses <= 0 || presses_struck <= 0) return 0;
  const double accuracy = presses_struck > presses ? 1.0 : (double)presses_struck / presses;
  return keys_per_minute(presses_struck, fight_seconds) * accuracy * accuracy * accuracy;
}

const char* run_rank(double score) {
  int r = 0;
  while (r + 1 < RANK_COUNT && score >= rank_thresholds[r + 1]) r++;
  return rank_names[r];
}
