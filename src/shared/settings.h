// Settings that last between starts, kept in the player's profile: read once at start-up, each one
// written when the player changes it. A setting given on the command line wins for that run and is
// not written back, unless the player changes it in the game.
#pragma once
#include <string>

#include "shared/run_state.h"

constexpr int SCREEN_ASK = 0;     // the start-up question
constexpr int SCREEN_FULL = 1;    // full screen without asking
constexpr int SCREEN_WINDOW = 2;  // a window without asking

extern int screen_setting;  // how the game starts: SCREEN_ASK, SCREEN_FULL or SCREEN_WINDOW
extern bool fps_shown;      // the frame-rate readout in the top-left corner
extern std::string language_setting;  // the player's language: "" follows the system, else a game language

// The settings by which they are remembered.
enum Setting {
  SET_MODE, SET_RING, SET_STRICT, SET_LAYOUT, SET_SOUND, SET_VOLUME, SET_SCREEN, SET_FPS, SET_LANGUAGE, SETTING_COUNT
};
extern bool setting_from_command_line[SETTING_COUNT];    // given for this run: not read, not written

// Reads every setting the command line did not give; unknown values leave the start value.
void load_settings();
// Reads them again from a profile that has changed since: one it no longer holds goes back to its value
// before the first reading.
void reload_settings();
// Writes the setting's current value (and from now on it is the player's, not the command line's).
void remember_setting(Setting which);
// After the profile changed: the title's marks of the stages cleared in each mode.
void refresh_stage_marks();
// [normal_mode][stage 1..4, or a word stage STAGE_WORDS_FIRST..STAGE_WORDS_FIRST + 2]
extern bool stage_cleared[2][STAGE_WORDS_FIRST + 3];
void reset_settings_state();
