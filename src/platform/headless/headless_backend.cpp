// The headless backend: software rendering into a 640x480 picture in memory, a fake clock that
// advances one display step per flip, sleeps that take no time, no window, no sound device (but one that
// plays to nowhere when every sound is to be decoded).
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

SDL_Surface* picture = nullptr;

int headless_start() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(0) != 0) return PLATFORM_FAILED;
  picture = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888);
  if (!picture) return PLATFORM_FAILED;
  plat.renderer = SDL_CreateSoftwareRenderer(picture);
  if (!plat.renderer) return PLATFORM_FAILED;
  // Sounds are decoded only with a device open; one that plays to nowhere will do.
  if (plat.options.decode_all) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    plat_audio_init();
  }
  return PLATFORM_OK;
}

void headless_stop() {
  if (plat.renderer) SDL_DestroyRenderer(plat.renderer);
  if (picture) SDL_FreeSurface(picture);
  plat.renderer = nullptr;
  picture = nullptr;
}

int headless_pump_messages() { return 0; }

// A hair above, so sixty steps of 1000/60 read as exactly 1000, not 999.
int headless_now_ms() { return static_cast<int>(plat.fake_ms + 1e-6); }

void headless_sleep_ms(int) {}

void headless_present() {
  plat.fake_ms += plat.fake_step;
  if (!plat_drawing()) return;
  SDL_RenderFlush(plat.renderer);
  if (!plat.options.log_calls) return;
  plat.presented.resize(SCREEN_W * SCREEN_H);
  SDL_LockSurface(picture);
  for (int y = 0; y < SCREEN_H; ++y)
    std::memcpy(&plat.presented[y * SCREEN_W], static_cast<char*>(picture->pixels) + y * picture->pitch,
                SCREEN_W * 4);
  SDL_UnlockSurface(picture);
}

void headless_add_held_keys(char*) {}

// Unscripted, a headless run answers Yes.
int headless_ask_fullscreen(const char*, const char*, bool) {
  if (!plat.box_scripted) return 1;
  return plat_fullscreen_answer(plat.box_button != BOX_FAILS, plat.box_button);
}

void headless_show_error(const char*, const char*) {}

}  // namespace

const PlatformBackend headless_backend = {
    "headless",
    headless_start,
    headless_stop,
    headless_pump_messages,
    headless_now_ms,
    headless_sleep_ms,
    headless_present,
    headless_add_held_keys,
    headless_ask_fullscreen,
    headless_show_error,
    nullptr,  // keys are QWERTY's unless a test injects a layout
    [] {},
};
