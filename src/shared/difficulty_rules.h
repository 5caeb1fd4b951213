// What each difficulty level changes, written once: the enemies' HP and attack rhythm, the words'
// lengths and whether a key that strikes nothing costs. Normal changes nothing but stage 4's lead-in.
#pragma once
#include "shared/difficulty.h"
#include "shared/stages.h"

struct DifficultyRules {
  double hp;        // the letter stages' enemies' HP ×, kept within the range the enemy kinds span
  double interval;  // their attack interval × (under 1 they attack sooner), within the kinds' range
  double word_hp;   // the same for the word stages and the player's own lists
  double word_interval;
  double words_from;  // a word stage draws from its words sorted by length, from this share of them
  double words_to;    // up to this one (0 the shortest, 1 the longest)
  bool strict;        // the strict rule holds whatever the setting
  // Per letter stage, the interval × of its four waves before the boss's, on top of `interval`.
  double lead_interval[LETTER_STAGES];
};
extern const DifficultyRules difficulty_rules[DIFFICULTY_COUNT];

// The level of the run under way, fixed as it begins; -1 before the first.
extern int run_level;

void begin_run_level(int stage);     // run_difficulty(stage) for the run that begins now
const DifficultyRules& run_rules();  // the run's level's rules (normal's before any run)
// The level the summary names: the run's, or before any run the one the next would play at.
int summary_level();

void reset_difficulty_rules_state();
