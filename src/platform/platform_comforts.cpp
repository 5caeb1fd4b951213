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
  // The output stage, not SDL_mixer's master volume: that one leaves the music alone.
  plat.sound_level = percent / 100.0f;
  if (plat.audio_open) sound_output_set_level(plat.sound_output, plat.sound_level);
}
