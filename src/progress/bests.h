// Personal bests: what counts for one, and a stage's bests in a mode read from its cleared runs.
#pragma once
#include <string>
#include <vector>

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
  long last_played_day = -1; // local day (profile.h) of its latest run; -1 never played
};
// `word_list`: the own-words stage's bests are each list's (runs.word_list); "" for every other stage.
StoreBest store_best(int stage, int normal_mode, const std::string& word_list = "");
// The own word lists with runs stored, the `limit` played last, by name.
std::vector<std::string> store_word_lists_played(int limit);
bool store_cleared(int stage, int normal_mode);  // a letter or word stage cleared at least once in the mode
// After the profile changed: the title's marks of the stages cleared in each mode (shared/settings.h).
void refresh_stage_marks();
