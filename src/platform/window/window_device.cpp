// The window device: one copy at a time, a window (full screen or the largest whole scale that fits)
// the 640x480 canvas is scaled into, window messages with a pause while inactive, the real clock and
// keyboard, and message boxes.
#include "platform/window/window_device.h"

#include <unistd.h>

#include <SDL_image.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sdl/sdl_device.h"
#include "platform/window/display_watch.h"
#include "platform/window/present.h"
#include "platform/window/single_copy_lock.h"

namespace {

SDL_Window* window = nullptr;
bool closed = false;  // the player closed the window, or it was taken away
// SIGHUP (the terminal closed) and SIGQUIT end the game as SIGTERM does through SDL: the wave stored as left.
volatile std::sig_atomic_t hung_up = 0;
int lock_fd = -1;
uint32_t start_ticks = 0;
// The window's place before it went full screen, to go back to (none when it started full screen).
SDL_Rect windowed_place{0, 0, 0, 0};
// Keys that went down since the last snapshot. A tap that is over before the next frame (a quick
// typist, a slow frame, a key sent by a program) still counts as held for one frame.
bool tapped[SDL_NUM_SCANCODES] = {};
bool audio_tried = false;  // the sound device was opened, or tried

// A second copy would fight over the audio device and confuse the player; the lock dies with us.
bool take_single_instance_lock() {
  std::string path = single_copy_lock_path(std::getenv("XDG_RUNTIME_DIR"), geteuid()), why;
  switch (take_single_copy_lock(path, lock_fd, why)) {
    case LOCK_TAKEN: return true;
    case LOCK_HELD_ELSEWHERE: return false;
    case LOCK_UNAVAILABLE: break;
  }
  // No lock possible: do not refuse to run.
  std::fprintf(stderr, "kentouki: cannot take the lock %s (%s); a second copy of the game would not be stopped\n",
               printable_excerpt(path).c_str(), why.c_str());
  return true;
}

void on_hang_up(int) { hung_up = 1; }

void catch_hang_ups() {
  struct sigaction action {};
  action.sa_handler = on_hang_up;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGQUIT, &action, nullptr);
}

// Input methods (IBus with Mozc, say) turn key presses into compositions while text input is on;
// the game reads raw keys, so text input stays off, and is switched off again when focus returns.
void stop_text_input() {
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

// Today's screens are large: a window starts at the biggest whole multiple of 640x480 that fits.
void windowed_size(int& w, int& h) {
  w = SCREEN_W;
  h = SCREEN_H;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    int scale = std::max(1, std::min((usable.w - 40) / SCREEN_W, (usable.h - 80) / SCREEN_H));
    w *= scale;
    h *= scale;
  }
}

bool open_window() {
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  int w = SCREEN_W, h = SCREEN_H;
  if (!plat.windowed) {
    flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Covering the display from the start is full screen even with no window manager to ask.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(0, &display) == 0) w = display.w, h = display.h;
  } else {
    windowed_size(w, h);
  }
  window =
      SDL_CreateWindow(plat.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) return false;
  SDL_SetWindowMinimumSize(window, SCREEN_W / 2, SCREEN_H / 2);
  std::string bytes, why;
  const char* type = nullptr;
  const char* icon_path = "./material/graphic/icon.png";
  if (plat.icon_id != 0 &&
      plat_read_picture_file(icon_path, PICTURE_MAX_SIDE, PICTURE_MAX_SIDE, bytes, type, why)) {
    if (SDL_Surface* icon =
            sdl_decode_surface(PictureFile{icon_path, bytes, type, PICTURE_MAX_SIDE, PICTURE_MAX_SIDE}, why)) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (!present_open(window)) return false;
  stop_text_input();
  return true;
}

int window_open() {
  closed = false;
  if (!take_single_instance_lock()) {
    platform_show_error("kentouki", tr("鍵闘記はもう起動しています (already running)"));
    return PLATFORM_ALREADY_RUNNING;
  }
  sdl_fonts_look_up();  // while SDL opens the display
  // Without a display SDL may fall back to a driver that shows nothing; that is no display either.
  const char* driver = nullptr;
  bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (video) driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      std::getenv("SDL_VIDEODRIVER") == nullptr)
    video = false;
  if (!video || !open_window()) {
    if (video)
      std::fprintf(stderr, "kentouki: cannot open a window (%s)\n", SDL_GetError());
    else
      std::fprintf(stderr, "kentouki: no display to open a window on; to run without one, try --headless\n");
    return PLATFORM_FAILED;
  }
  catch_hang_ups();
  watch_display(window, &closed);
  quiet_alsa_errors();
  // The sound device takes a few milliseconds to open, many more with a sound server: behind the first
  // frame, but for the classic game, which has everything made before it.
  audio_tried = plat.options.decode_at_load;
  if (audio_tried) sdl_audio_open();
  start_ticks = SDL_GetTicks();
  return sdl_media_start();
}

bool paused = false;  // focus lost or minimised: pump_messages waits until the player comes back

void window_close() {
  sdl_media_end();
  present_close();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  unwatch_display();
  if (lock_fd >= 0) close(lock_fd), lock_fd = -1;
  windowed_place = SDL_Rect{0, 0, 0, 0};
  std::fill(std::begin(tapped), std::end(tapped), false);
  paused = false;
  sdl_quit();
}

void handle_window_event(const SDL_Event& ev) {
  if (ev.type == SDL_QUIT) closed = true;
  if (ev.type == SDL_KEYDOWN && ev.key.keysym.scancode < SDL_NUM_SCANCODES) {
    tapped[ev.key.keysym.scancode] = true;
    if (!ev.key.repeat)
      plat_key_went_down(dik_from_scancode(ev.key.keysym.scancode), static_cast<int>(ev.key.timestamp - start_ticks),
                         (ev.key.keysym.mod & KMOD_SHIFT) != 0);
  }
  if (ev.type != SDL_WINDOWEVENT) return;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_CLOSE: closed = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: paused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      stop_text_input();
      paused = false;
      break;
    case SDL_WINDOWEVENT_RESTORED: paused = false; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: present_repaint_all(); break;
    default: break;
  }
}

int window_pump_messages() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle_window_event(ev);
  if (hung_up) closed = true;
  // Inactive: the whole game waits here until the player comes back. The event that ends the
  // wait is handled here: pushed back, it would land behind SDL's end-of-poll marker and never
  // be seen. The timeout lets a SIGTERM's quit through even if no event wakes us.
  while (paused && !closed) {
    if (SDL_WaitEventTimeout(&ev, 250)) handle_window_event(ev);
    if (hung_up) closed = true;
  }
  return closed ? 1 : 0;
}

int window_now_ms() { return static_cast<int>(SDL_GetTicks() - start_ticks); }

void window_sleep_ms(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// Waits on the window's events rather than the clock, so a key's frame need not wait out the sleep.
bool window_sleep_or_key(int ms) {
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(std::max(ms, 0));
  for (;;) {
    const int left = static_cast<int>(end - SDL_GetTicks());
    SDL_Event ev;
    if (left <= 0 || !SDL_WaitEventTimeout(&ev, left)) return false;
    handle_window_event(ev);
    if (ev.type == SDL_KEYDOWN || ev.type == SDL_QUIT || ev.type == SDL_WINDOWEVENT) return true;
  }
}

void window_present() {
  present_frame();
  if (audio_tried) return;
  audio_tried = true;
  sdl_audio_open();
}

void window_add_held_keys(char keys[256]) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const bool held = (sc < count && state[sc]) || tapped[sc];
    tapped[sc] = false;
    if (!held) continue;
    int code = dik_from_scancode(static_cast<SDL_Scancode>(sc));
    if (code > 0) keys[code] = 1;
  }
}

// SDL knows what each physical key types in the active layout; scan codes are positions. Keycodes
// of printable keys are their characters (lower case); anything past ASCII counts as none.
int window_key_character(int key_code) {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    if (dik_from_scancode(static_cast<SDL_Scancode>(sc)) != key_code) continue;
    const SDL_Keycode k = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
    return k > ' ' && k < 127 ? static_cast<int>(k) : 0;
  }
  return 0;
}

int window_ask_fullscreen(const char* text, const char* caption) {
  const SDL_MessageBoxButtonData buttons[] = {
      {0, BOX_NO, tr("No")},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, BOX_YES,
       tr("Yes")},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.title = caption;
  box.message = text;
  box.numbuttons = 2;
  box.buttons = buttons;
  int button = -1;  // stays -1 when the box is closed without a choice
  return SDL_ShowMessageBox(&box, &button) == 0 ? button : BOX_FAILS;
}

void window_show_error(const char* title, const char* message) {
  if (std::getenv("DISPLAY") != nullptr) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, window);
}

void window_toggle_fullscreen() {
  if (!window) return;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_Rect r = windowed_place;
    if (r.w == 0) {
      windowed_size(r.w, r.h);
      r.x = r.y = SDL_WINDOWPOS_CENTERED;
    }
    SDL_SetWindowSize(window, r.w, r.h);
    SDL_SetWindowPosition(window, r.x, r.y);
  } else {
    SDL_GetWindowPosition(window, &windowed_place.x, &windowed_place.y);
    SDL_GetWindowSize(window, &windowed_place.w, &windowed_place.h);
    // With no window manager nobody acts on the full-screen request; covering the display first
    // looks the same there, and a window manager takes over from it.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0) {
      SDL_SetWindowPosition(window, display.x, display.y);
      SDL_SetWindowSize(window, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void window_copy_text(const char* text) { SDL_SetClipboardText(text); }

}  // namespace

const PlatformDevice window_device = {
    .name = "window",
    .open = window_open,
    .close = window_close,
    .pump_messages = window_pump_messages,
    .clear = sdl_clear,
    .present = window_present,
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
    .add_held_keys = window_add_held_keys,
    .key_character = window_key_character,
    .now_ms = window_now_ms,
    .sleep_ms = window_sleep_ms,
    .sleep_or_key = window_sleep_or_key,
    .presented_unchanged = present_unchanged,
    .ask_fullscreen = window_ask_fullscreen,
    .show_error = window_show_error,
    .toggle_fullscreen = window_toggle_fullscreen,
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
    .copy_text = window_copy_text,
};
