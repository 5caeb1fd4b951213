// Desktop comforts beside the spec's operations: full screen at any time, the sound level, a quiet ALSA.
#include <dlfcn.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_internal.h"

void plat_window_size(int& w, int& h) {
  w = SCREEN_W;
  h = SCREEN_H;
  // Today's screens are large: the biggest whole multiple that fits.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    int scale = std::max(1, std::min((usable.w - 40) / SCREEN_W, (usable.h - 80) / SCREEN_H));
    w *= scale;
    h *= scale;
  }
}

// The window's place before it went full screen, to go back to (none when the game started full screen).
static SDL_Window* windowed_for = nullptr;
static SDL_Rect windowed_rect;

void toggle_fullscreen() {
  plat_log("toggle_fullscreen", {});
  if (!plat.window) return;
  if (SDL_GetWindowFlags(plat.window) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(plat.window, 0);
    SDL_Rect r{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
    if (windowed_for == plat.window) r = windowed_rect;
    else plat_window_size(r.w, r.h);
    SDL_SetWindowSize(plat.window, r.w, r.h);
    SDL_SetWindowPosition(plat.window, r.x, r.y);
  } else {
    windowed_for = plat.window;
    SDL_GetWindowPosition(plat.window, &windowed_rect.x, &windowed_rect.y);
    SDL_GetWindowSize(plat.window, &windowed_rect.w, &windowed_rect.h);
    // With no window manager nobody acts on the full-screen request; covering the display first
    // looks the same there, and a window manager takes over from it.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(plat.window), &display) == 0) {
      SDL_SetWindowPosition(plat.window, display.x, display.y);
      SDL_SetWindowSize(plat.window, display.w, display.h);
    }
    SDL_SetWindowFullscreen(plat.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void set_sound_volume(int percent) {
  percent = std::clamp(percent, 0, 100);
  plat_log("set_sound_volume", {percent});
  if (plat.audio_open) Mix_MasterVolume(percent * MIX_MAX_VOLUME / 100);
}

// Without a sound card libasound prints eight lines of its configuration errors before SDL gives up;
// the game says it in one line of its own instead.
static void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void plat_quiet_alsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA, no noise; SDL loads the same library later, and it stays loaded
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quiet_alsa_error);
}
