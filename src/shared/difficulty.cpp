/*
 * Keeps the chosen level and maps levels to codes and translated names; a level out of range reads
 * as normal in both.
 */
#include "shared/difficulty.h"

#include <cstring>

#include "platform/platform.h"
#include "shared/play_options.h"
#include "shared/stages.h"

int difficulty_setting = DIFFICULTY_NORMAL;

// In the order of the Difficulty values: a level indexes it and parse_difficulty returns the
// index, so "hard" gives 2.
static const char* const difficulty_codes[DIFFICULTY_COUNT] = {"easy", "normal", "hard", "master"};

const char* difficulty_code(int level) {
  return level >= 0 && level < DIFFICULTY_COUNT ? difficulty_codes[level] : difficulty_codes[DIFFICULTY_NORMAL];
}

int parse_difficulty(const char* code) {
  // A null code never reaches strcmp and ends as -1.
  for (int i = 0; i < DIFFICULTY_COUNT; i++)
    if (code && std::strcmp(code, difficulty_codes[i]) == 0) return i;
  return -1;
}

const char* difficulty_name(int level) {
  switch (level) {
    case DIFFICULTY_EASY: return tr("易しい");
    case DIFFICULTY_HARD: return tr("難しい");
    case DIFFICULTY_MASTER: return tr("達人");
    default: return tr("普通");
  }
}

bool stage_has_levels(int stage) {
  return !classic_screens && (is_letter_stage(stage) || is_word_stage(stage));
}

// The setting itself stays untouched, so the choice applies again at the next stage with levels.
int run_difficulty(int stage) { return stage_has_levels(stage) ? difficulty_setting : DIFFICULTY_NORMAL; }

void reset_difficulty_state() { difficulty_setting = DIFFICULTY_NORMAL; }
