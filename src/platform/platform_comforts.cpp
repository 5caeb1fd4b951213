// Desktop comforts beside the game's own operations: full screen at any time and the level of all sound.
#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_internal.h"

void toggle_fullscreen() {
  plat_log("toggle_fullscreen", {});
  if (plat.started) plat_device().toggle_fullscreen();
}

void copy_text(const char* text) {
  plat_log("copy_text", {}, text);
  if (plat.started && plat_device().copy_text) plat_device().copy_text(text);
}

void set_sound_volume(int percent) {
  percent = std::clamp(percent, 0, 100);
  plat_log("set_sound_volume", {percent});
  if (plat.started) plat_device().set_volume(percent);
}
