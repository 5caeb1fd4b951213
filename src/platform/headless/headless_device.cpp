// The headless device: software rendering into a 640x480 picture in memory, a fake clock that
// advances one display step per flip, sleeps that take no time, no window, no sound device (but one that
// plays to nowhere when every sound is to be decoded).
#include "platform/headless/headless_device.h"

#include <cstring>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sdl/sdl_device.h"

namespace {

SDL_Surface* picture = nullptr;

int headless_open() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(0) != 0) return PLATFORM_FAILED;
  picture = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888);
  if (!picture) return PLATFORM_FAILED;
  sdl.renderer = SDL_CreateSoftwareRenderer(picture);
  if (!sdl.renderer) return PLATFORM_FAILED;
  const int media = sdl_media_start();
  // Sounds are decoded only with a device open; one that plays to nowhere will do.
  if (media == PLATFORM_OK && plat.options.decode_all) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    sdl_audio_open();
  }
  return media;
}

void headless_close() {
  sdl_media_end();
  if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
  if (picture) SDL_FreeSurface(picture);
  sdl.renderer = nullptr;
  picture = nullptr;
  sdl_quit();
}

int headless_pump_messages() { return 0; }

// A hair above, so sixty steps of 1000/60 read as exactly 1000, not 999.
int headless_now_ms() { return static_cast<int>(plat.fake_ms + 1e-6); }

void headless_sleep_ms(int) {}

void headless_present() {
  plat.fake_ms += plat.fake_step;
  if (!plat_drawing()) return;
  SDL_RenderFlush(sdl.renderer);
  if (!plat.options.log_calls) return;
  sdl.presented.resize(SCREEN_W * SCREEN_H);
  SDL_LockSurface(picture);
  for (int y = 0; y < SCREEN_H; ++y)
    std::memcpy(&sdl.presented[y * SCREEN_W], static_cast<char*>(picture->pixels) + y * picture->pitch,
                SCREEN_W * 4);
  SDL_UnlockSurface(picture);
}

void headless_add_held_keys(char*) {}

int headless_ask_fullscreen(const char*, const char*) { return BOX_YES; }  // unscripted, a headless run says Yes

void headless_show_error(const char*, const char*) {}

void headless_toggle_fullscreen() {}

}  // namespace

const PlatformDevice headless_device = {
    .name = "headless",
    .open = headless_open,
    .close = headless_close,
    .pump_messages = headless_pump_messages,
    .clear = sdl_clear,
    .present = headless_present,
    .draw_picture = sdl_draw_picture,
    .draw_rect = sdl_draw_rect,
    .draw_text = sdl_draw_text,
    .decode_picture = sdl_decode_picture,
    .free_picture = sdl_free_picture,
    .open_picture = nullptr,  // pictures are files the core reads
    .open_font = sdl_open_font,
    .text_width = sdl_text_width,
    .has_glyph = sdl_has_glyph,
    .load_sound = sdl_load_sound,
    .decode_next_sound = sdl_decode_next_sound,
    .play_sound = sdl_play_sound,
    .set_volume = sdl_set_volume,
    .add_held_keys = headless_add_held_keys,
    .key_character = nullptr,  // keys are QWERTY's unless a test injects a layout
    .now_ms = headless_now_ms,
    .sleep_ms = headless_sleep_ms,
    .sleep_or_key = nullptr,  // sleeps take no time
    .presented_unchanged = nullptr,
    .ask_fullscreen = headless_ask_fullscreen,
    .show_error = headless_show_error,
    .toggle_fullscreen = headless_toggle_fullscreen,
    .read_pixel = sdl_read_pixel,
    .save_picture = sdl_save_picture,
    .run = nullptr,  // the core's loop
    .profile_path = nullptr,  // the desktop's profile
    .profile_journal = nullptr,
    .profile_written = nullptr,
    .profile_copy = nullptr,  // no copy of the settings: the profile opens before the title
    .profile_keep_copy = nullptr,
    .profile_ready = nullptr,
    .languages = nullptr,  // the desktop's locale
    .set_music_level = sdl_set_music_level,
    .download = nullptr,  // the files are written to a folder
    .play_music = sdl_play_music,
    .sound_step = sdl_sound_step,
    .copy_text = nullptr,
};
