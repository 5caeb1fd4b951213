// The settings screen: one line per setting with its value; W/S choose, SPACE, ENTER or the arrows
// change it (at once, and kept in the profile), ESC or 戻る go back to the title. The line before 戻る
// starts a new profile, the old one kept as a dated copy beside it.
#pragma once
#include <string>

constexpr int SETTINGS_ITEMS = 12;  // ten settings, a new profile and 戻る
constexpr int SETTINGS_DIFFICULTY = 8;   // the level of the letter and word stages
constexpr int SETTINGS_DAILY_GOAL = 9;   // minutes of practice a day, or none
constexpr int SETTINGS_NEW_PROFILE = 10;  // the line that starts a new profile, after a confirmation

extern int settings_cursor;  // highlighted line 0..SETTINGS_ITEMS - 1
// The new profile's confirmation is asked (the next SPACE or ENTER starts it, any other key does not).
extern bool settings_confirming;
extern std::string settings_message;  // what the last new start did, shown in place of the keys' line for a while

void settings_step();
// The line's label and its value as shown (value "" for 戻る).
const char* settings_label(int item);
const char* settings_value(int item);
void reset_settings_screen_state();
