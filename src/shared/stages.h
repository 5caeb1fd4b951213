// Every kind of stage by one number: the number the game plays it under, the one --stage names and the
// one the profile keeps with its runs. The numbers stored in profiles never change: a new kind takes
// numbers after the last.
#pragma once

constexpr int STAGE_LETTERS_FIRST = 1;  // the four letter stages, 1..4: a keyboard row each, then all
constexpr int LETTER_STAGES = 4;
constexpr int STAGE_TRAINING = 5;       // the daily training, built from the profile
constexpr int STAGE_WORDS_FIRST = 6;    // kana words typed in romaji, levels 1..3 as 6..8
constexpr int WORD_STAGES = 3;
constexpr int STAGE_DAILY = 9;          // the daily test, drawn from the date alone
constexpr int STAGE_OWN_WORDS = 10;    // the player's own word lists, the list's name kept with each run
constexpr int OWN_WORDS_LEVEL = 2;      // whose waves and enemies are those of this word level
constexpr int STAGE_AFTER_LAST = STAGE_OWN_WORDS + 1;  // the next kind's first number

enum StageKind { STAGE_KIND_NONE, STAGE_KIND_LETTERS, STAGE_KIND_TRAINING, STAGE_KIND_WORDS, STAGE_KIND_DAILY };

constexpr StageKind stage_kind(int s) {
  if (s >= STAGE_LETTERS_FIRST && s < STAGE_LETTERS_FIRST + LETTER_STAGES) return STAGE_KIND_LETTERS;
  if (s == STAGE_TRAINING) return STAGE_KIND_TRAINING;
  if (s >= STAGE_WORDS_FIRST && s < STAGE_WORDS_FIRST + WORD_STAGES) return STAGE_KIND_WORDS;
  if (s == STAGE_OWN_WORDS) return STAGE_KIND_WORDS;
  if (s == STAGE_DAILY) return STAGE_KIND_DAILY;
  return STAGE_KIND_NONE;
}
constexpr bool is_letter_stage(int s) { return stage_kind(s) == STAGE_KIND_LETTERS; }
constexpr bool is_word_stage(int s) { return stage_kind(s) == STAGE_KIND_WORDS; }
constexpr int word_stage(int level) { return STAGE_WORDS_FIRST + level - 1; }  // level 1..WORD_STAGES
// The word level whose waves a word stage fights (an own list's are one level's).
constexpr int word_stage_level(int s) {
  return s == STAGE_OWN_WORDS ? OWN_WORDS_LEVEL : is_word_stage(s) ? s - STAGE_WORDS_FIRST + 1 : 0;
}
