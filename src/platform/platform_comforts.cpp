// Desktop comforts beside the game's own operations: full screen at any time and the level of all sound.
#include <algorithm>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

void toggle_fullscreen() {
  plat_log("toggle_fullscreen", {});
  if (plat.started) plat_backend().toggle_fullscreen();
}

void set_sound_volume(int percent) {
  percent = std::clamp(percent, 0, 100);
  plat_log("set_sound_volume", {percent});
  if (plat.audio_open) Mix_MasterVolume(percent * MIX_MAX_VOLUME / 100);
}
