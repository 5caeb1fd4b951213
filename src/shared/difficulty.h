// The difficulty levels a player chooses for the letter stages, the word stages and their own lists.
// The training fits itself to the player and the daily test is the same for everyone, so both play
// normal; so does the classic game.
#pragma once

// The numbers are the ones the profile keeps with each run (runs.difficulty): they never change.
enum Difficulty { DIFFICULTY_EASY, DIFFICULTY_NORMAL, DIFFICULTY_HARD, DIFFICULTY_MASTER, DIFFICULTY_COUNT };

extern int difficulty_setting;  // the level chosen (--difficulty, the setting, the pre-battle menu)

const char* difficulty_code(int level);      // "easy", "normal", "hard", "master": the command line's and the profile's
int parse_difficulty(const char* code);      // -1 for none of them
const char* difficulty_name(int level);      // the player's word for it, translated
bool stage_has_levels(int stage);            // a stage the level applies to
int run_difficulty(int stage);               // the level a run of this stage plays at

void reset_difficulty_state();
