// Choices the player makes on the command line or in the settings.
#include "shared/play_options.h"

#include "platform/platform.h"

bool classic_screens = false;
bool strict_rule = false;
int sound_on = 1;
int sound_volume = 100;

void apply_sound_setting() { set_sound_volume(sound_on ? sound_volume : 0); }

void reset_play_options_state() {
  classic_screens = false;
  strict_rule = false;
  sound_on = 1;
  sound_volume = 100;
}
