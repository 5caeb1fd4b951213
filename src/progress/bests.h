// Personal bests: what counts for one, and a stage's bests in a mode read from its cleared runs.
#pragma once
#include <string>
#include <vector>

#include "shared/difficulty.h"

// A clear sets a best speed only at this share of presses that struck or better, so that mashing
// cannot: the one rule for the bests read back and the news of a new one.
constexpr double BEST_ACCURACY = 0.9;
constexpr bool accurate_for_best(int presses, int presses_struck) {
  return presses > 0 && presses_struck >= BEST_ACCURACY * presses;
}

struct StoreBest {
  int clears = 0;
  double best_speed = -1;    // striking presses per second, of the accurate clears (above); -1 none
  double best_words_per_minute = -1;  // of the same clears, in a word stage; -1 none
  double fastest_clear = -1; // fight seconds of the quickest clear; -1 none
  double best_score = -1;    // of every clear, at any accuracy (progress/score.h); -1 none
  long last_played_day = -1; // local day (profile.h) of its latest run; -1 never played
};
// Bests are kept per difficulty level (shared/difficulty.h; runs stored before levels played normal);
// LEVEL_ANY counts the runs of every level together, as the title's stars do.
constexpr int LEVEL_ANY = -1;
// `word_list`: the own-words stage's bests are each list's (runs.word_list); "" for every other stage.
StoreBest store_best(int stage, int normal_mode, const std::string& word_list = "", int level = DIFFICULTY_NORMAL);
// The own word lists with runs stored, the `limit` played last, by name.
std::vector<std::string> store_word_lists_played(int limit);

// One of a stage's best runs by score (progress/score.h).
struct TopRun {
  long day = -1;       // local day it began (profile.h)
  double score = 0;
  double kpm = 0;      // presses that struck per minute of fighting
  double accuracy = 1;
  int misses = 0;
};
constexpr int TOP_RUNS = 10;
// The clears of the stage in the mode at the level with the highest scores, best first (ties: the earlier
// run); at most TOP_RUNS.
std::vector<TopRun> store_top_runs(int stage, int normal_mode, int level = DIFFICULTY_NORMAL);
bool store_cleared(int stage, int normal_mode);  // a letter or word stage cleared at least once in the mode, at any level
// After the profile changed: the title's marks of the stages cleared in each mode (shared/settings.h).
void refresh_stage_marks();
