// The settings that last between starts, as the game holds them (progress/settings_store.cpp keeps them
// in the profile).
#include "shared/settings.h"

int screen_setting = SCREEN_ASK;
bool fps_shown = true;
bool ghost_shown = true;
std::string language_setting;
int daily_goal_minutes = 0;
bool setting_from_command_line[SETTING_COUNT];
bool stage_cleared[2][STAGE_AFTER_LAST];

void reset_settings_state() {
  screen_setting = SCREEN_ASK;
  fps_shown = true;
  ghost_shown = true;
  language_setting.clear();
  daily_goal_minutes = 0;
  for (bool& b : setting_from_command_line) b = false;
  for (auto& mode : stage_cleared)
    for (bool& b : mode) b = false;
}
