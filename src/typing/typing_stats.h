// Counting for typists: letter presses, strikes and misses per wave and per stage run, with each
// letter's presses, misses and times from a target appearing to its strike. Counting only watches:
// nothing in the battle reads it.
#pragma once
#include <vector>

struct TypingTally {
  int presses = 0;        // letter keys that went down in the fight
  int strikes = 0;        // enemies struck (one press can strike several)
  int misses = 0;         // letter presses that struck nothing
  long fight_frames = 0;  // fight frames counted
  int letter_presses[26] = {};
  int letter_misses[26] = {};
  // Per strike, frames from the target's appearance, or from the press before when that came later:
  // the time the typist took for this key, not the time spent on other enemies.
  std::vector<int> letter_times[26];
};

extern TypingTally wave_tally;  // the wave being fought, or the last one fought
extern TypingTally run_tally;   // the stage run under way, or the last one
extern bool letter_pressed_now[26];  // letters whose key went down in this fight frame
extern bool letter_struck_now[26];   // letters that struck something in this fight frame

void start_run_tally();   // a stage run begins
void start_wave_tally();  // a wave's fight begins
// The strike calls these once per fight frame, around judging the slots.
void tally_frame_start();
void tally_strike(int slot, int letter);
void tally_frame_end();

double tally_keys_per_second(const TypingTally& t);  // presses over fight time; 0 before any
double tally_accuracy(const TypingTally& t);         // share of presses that struck, 0..1; 1 with none
// Median frames from appearance to strike for the letter, -1 when it was never struck.
double tally_median_frames(const TypingTally& t, int letter);
// Up to three letters to practise: most misses first; when nothing was missed, the slowest. Returns
// how many were written; `misses` says which kind they are.
int tally_weak_letters(const TypingTally& t, int out[3], bool& misses);
void reset_typing_stats_state();
