// The settings screen: one line per setting with its value; W/S choose, SPACE, ENTER or the arrows
// change it (at once, and kept in the profile), ESC or 戻る go back to the title.
#pragma once

constexpr int SETTINGS_ITEMS = 9;  // eight settings and 戻る

extern int settings_cursor;  // highlighted line 0..7

void settings_step();
// The line's label and its value as shown (value "" for 戻る).
const char* settings_label(int item);
const char* settings_value(int item);
void reset_settings_screen_state();
