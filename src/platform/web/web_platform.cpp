// The browser backend's start and end, keyboard through html5.h, clock, random numbers and the frame loop.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/catalogue.h"
#include "platform/platform.h"
#include "platform/web/browser.h"
#include "platform/web/web_keymap.h"
#include "platform/web/web_state.h"

WebPlatform web;

EM_JS(int, page_font_ready, (), { return Module.kt.fontReady ? 1 : 0; });
EM_JS(int, page_waiting, (), { return Module.kt.waiting() ? 1 : 0; });
EM_JS(int, page_has_focus, (), { return document.hasFocus() ? 1 : 0; });
EM_JS(void, page_show_error, (const char* title, const char* text),
      { Module.kt.showError(UTF8ToString(title), UTF8ToString(text)); });
EM_JS(void, page_started, (const char* language), { Module.kt.started(UTF8ToString(language)); });
EM_JS(void, page_ended, (), { Module.kt.ended(); });
EM_JS(void, page_title, (const char* caption), { document.title = UTF8ToString(caption); });
EM_JS(void, page_keep_screenshot, (const char* path), { Module.kt.screenshot(UTF8ToString(path)); });
EM_JS(int, page_layout_character, (const char* code),
      { return Module.kt.layoutCharacter(UTF8ToString(code)); });

void platform_configure(const PlatformOptions& options) {
  if (web.started) platform_end();
  web.options = options;
  web.key_events.clear();
  web.frame = 0;
  std::memset(web.script_keys, 0, sizeof web.script_keys);
  std::memset(web.live_keys, 0, sizeof web.live_keys);
  std::memset(web.pressed_as, 0, sizeof web.pressed_as);
  reset_language();
}

// The page is the window: there is no icon to set and nothing to ask about the screen.
void set_window_icon(int) {}
void set_window_title(const char* caption) { page_title(caption); }
void set_windowed(int) {}
// A page cannot go full screen without a click, so it starts in the page; the browser's own full-screen
// key still works and the picture is scaled to fit.
int ask_fullscreen(const char*, const char*, bool* remember) {
  if (remember) *remember = false;
  return 0;
}

void platform_show_error(const char* title, const char* message) {
  std::fprintf(stderr, "%s: %s\n", title, message);
  page_show_error(title, message);
}

static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void*) {
  // A letter key counts as the letter it types (unless the player keeps QWERTY's places); its release
  // goes to the key its press went to, whatever it types by then.
  const int place = dik_from_key_code(e->code);
  int dik = 0;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN || place == 0 || web.pressed_as[place] == 0)
    dik = dik_for_key_event(e->code, e->key, web.follow_letters, key_letter);
  else
    dik = web.pressed_as[place];
  if (place != 0) web.pressed_as[place] = type == EMSCRIPTEN_EVENT_KEYDOWN ? dik : 0;
  if (dik == 0) return EM_FALSE;
  // F12 opens the browser's tools, so it is the browser's key here, not the game's way out.
  if (dik == 0x58) return EM_FALSE;
  web.live_keys[dik] = type == EMSCRIPTEN_EVENT_KEYDOWN ? 1 : 0;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) web.tapped_keys[dik] = 1;
  // Keep SPACE from scrolling and the arrows from moving the page, but leave the browser its shortcuts.
  const bool shortcut = e->ctrlKey || e->altKey || e->metaKey;
  return key_is_games(dik) && !shortcut ? EM_TRUE : EM_FALSE;
}

// Keys released while the page had no focus never send their key-up: forget them all.
static EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
  std::memset(web.live_keys, 0, sizeof web.live_keys);
  std::memset(web.tapped_keys, 0, sizeof web.tapped_keys);
  std::memset(web.pressed_as, 0, sizeof web.pressed_as);
  return EM_FALSE;
}

int platform_init() {
  unsigned seed = web.options.seeded ? web.options.seed
                                     : static_cast<unsigned>(emscripten_random() * 4294967296.0);
  web.rng.seed(seed);
  if (!page_font_ready()) {
    platform_show_error("kentouki", tr("The page's font (KentoukiGothic) could not be loaded"));
    return PLATFORM_FAILED;
  }
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_blur);
  web.start_ms = emscripten_get_now();
  web.started = true;
  web.blend_mode = DX_BLENDMODE_NOBLEND;
  web.blend_param = 255;
  web.default_font = create_font(-1, DX_FONTTYPE_NORMAL);
  page_started(current_language());
  return PLATFORM_OK;
}

void platform_end() {
  if (!web.started) return;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  web_sounds_end();
  web_fonts_end();
  web_images_end();
  web.started = false;
}

// The page cannot be closed from under a running frame: closing it ends everything at once.
int pump_messages() { return web.started ? 0 : 1; }

int now_ms() {
  const double ms = emscripten_get_now() - web.start_ms;
  return ms < INT_MAX ? static_cast<int>(ms) : INT_MAX;
}

// The browser paces the frames; a page must never block.
void sleep_ms(int) {}

int random_upto(int n) {
  if (n <= 0) return 0;
  // The same draw as the desktop's, so a seed gives the same game everywhere.
  const uint32_t range = static_cast<uint32_t>(n) + 1;
  const uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range);
  uint32_t r;
  do {
    r = static_cast<uint32_t>(web.rng());
  } while (r >= limit);
  return static_cast<int>(r % range);
}

void platform_key_event(int frame, int code, bool down) {
  if (code < 0 || code > 255) return;
  web.key_events.push_back({frame, code, down});
}

void key_snapshot(char keys[256]) {
  for (auto it = web.key_events.begin(); it != web.key_events.end();) {
    if (it->frame <= web.frame) {
      web.script_keys[it->code] = it->down ? 1 : 0;
      it = web.key_events.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = 0; i < 256; ++i) keys[i] = web.script_keys[i] || web.live_keys[i] || web.tapped_keys[i] ? 1 : 0;
  std::memset(web.tapped_keys, 0, sizeof web.tapped_keys);
  web.frame++;
}

// What the page read of the layout before the start (the Keyboard Map API, where the browser has it);
// without it, each key of the letter rows types what it types on QWERTY, and a press still counts as the
// letter it typed (on_key).
int key_character(int key_code) {
  const char* name = key_code_name(key_code);
  const int c = name ? page_layout_character(name) : 0;
  if (c != -1) return c;  // -1: the page could not read the layout
  static const int row_start[3] = {0x10, 0x1E, 0x2C};
  static const char* const rows[3] = {"QWERTYUIOP[]", "ASDFGHJKL;'", "ZXCVBNM,./"};
  for (int r = 0; r < 3; r++) {
    const int column = key_code - row_start[r];
    if (column >= 0 && column < (int)std::strlen(rows[r])) return rows[r][column];
  }
  return 0;
}

int key_letter(int key_code) {
  const int c = key_character(key_code);
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

void follow_layout_letters(bool follow) { web.follow_letters = follow; }

// The page keeps the picture under that name (window.kentouki.screenshot) instead of writing a file.
bool platform_save_screenshot(const char* path, std::string* why) {
  if (!web.started) {
    if (why) *why = "the platform has not started";
    return false;
  }
  page_keep_screenshot(path);
  return true;
}

namespace {
bool (*loop_frame)() = nullptr;
void (*loop_ended)() = nullptr;
double next_due = 0;
bool was_paused = false;
constexpr double FRAME_MS = 1000.0 / 60.0;

void browser_tick() {
  // Like the desktop window, the game waits while its page is in the background.
  if (!page_has_focus()) {
    was_paused = true;
    return;
  }
  // A frame needed a picture that is still loading behind the title: hold the game until it is in.
  if (page_waiting()) {
    was_paused = true;
    return;
  }
  const double now = emscripten_get_now();
  // Back from a pause or a stall: go on from now instead of racing to catch up.
  if (was_paused || now - next_due > 250) next_due = now;
  was_paused = false;
  // requestAnimationFrame follows the display; on one faster than 60 Hz some calls are skipped. The slack
  // keeps a 60 Hz display from dropping frames to the jitter of its own timestamps.
  if (now < next_due - 4) return;
  next_due += FRAME_MS;
  if (loop_frame()) return;
  emscripten_cancel_main_loop();
  loop_ended();
  page_ended();
}
}  // namespace

void platform_run_in_browser(bool (*frame)(), void (*ended)()) {
  loop_frame = frame;
  loop_ended = ended;
  next_due = emscripten_get_now();
  emscripten_set_main_loop(browser_tick, 0, 0);
}
