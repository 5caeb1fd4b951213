// A run's score as the daily test reports it: the one place the test asks for a score and a rank.
#pragma once

struct RunScore {
  double keys_per_minute = 0;  // presses that struck per minute of fighting
  double accuracy = 0;         // share of presses that struck, 0..1
  int score = 0;
  const char* rank = "E";
};
RunScore daily_score(int presses, int presses_struck, double fight_seconds);
