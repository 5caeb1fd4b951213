// A run's figures as the daily test's share line and panels give them, from the one score every run has.
#include "progress/daily_score.h"

#include "progress/score.h"

RunScore daily_score(int presses, int presses_struck, double fight_seconds) {
  RunScore s;
  if (presses <= 0 || fight_seconds <= 0) return s;
  s.keys_per_minute = keys_per_minute(presses_struck, fight_seconds);
  s.accuracy = (double)presses_struck / presses;
  const double score = run_score(presses, presses_struck, fight_seconds);
  s.score = (int)(score + 0.5);
  s.rank = run_rank(score);
  return s;
}
