// Settings that last between starts, kept in the player's profile (progress/settings_store.h): read once
// at start-up, each one written when the player changes it. A setting given on the command line wins for
// that run and is not written back, unless the player changes it in the game.
#pragma once
#include <string>

#include "shared/stages.h"

constexpr int SCREEN_ASK = 0;     // the start-up question
constexpr int SCREEN_FULL = 1;    // full screen without asking
constexpr int SCREEN_WINDOW = 2;  // a window without asking

extern int screen_setting;  // how the game starts: SCREEN_ASK, SCREEN_FULL or SCREEN_WINDOW
extern bool fps_shown;      // the frame-rate readout in the top-left corner
extern bool ghost_shown;    // the ghost of the player's best in a run
extern std::string language_setting;  // the player's language: "" follows the system, else a game language
extern int daily_goal_minutes;  // minutes of practice a day the player aims at; 0: no goal (the default)
// The goals SETTINGS offers, in its order; the profile keeps one of them.
constexpr int DAILY_GOAL_CHOICES[] = {0, 5, 10, 15, 20, 30, 45, 60};
constexpr int DAILY_GOAL_CHOICE_COUNT = sizeof DAILY_GOAL_CHOICES / sizeof DAILY_GOAL_CHOICES[0];

// The settings by which they are remembered.
enum Setting {
  SET_MODE, SET_RING, SET_STRICT, SET_LAYOUT, SET_SOUND, SET_VOLUME, SET_SCREEN, SET_FPS, SET_LANGUAGE, SET_GHOST, SET_DIFFICULTY, SET_DAILY_GOAL,
  SETTING_COUNT
};
extern bool setting_from_command_line[SETTING_COUNT];    // given for this run: not read, not written

// The title's marks of the stages cleared in each mode, from the profile (progress/bests.h).
extern bool stage_cleared[2][STAGE_AFTER_LAST];  // [normal_mode][stage]: the letter and word stages
void reset_settings_state();
