// Desktop comforts beside the game's own operations: full screen at any time and the level of all sound.
#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_internal.h"

void toggle_fullscreen() {
  plat_log("toggle_fullscreen", {});
  if (plat.started) plat_device().toggle_fullscreen();
}

void set_sound_volume(int percent) {
  percent = std::clamp(percent, 0, 100);
  plat_log("set_sound_volume", {percent});
  if (plat.started) plat_device().set_volume(percent);
}
