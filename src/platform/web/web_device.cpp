// The browser device: its start and end, the keyboard through html5.h, the clock, the page's messages,
// and the frame loop the browser runs.
#include "platform/web/web_device.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <climits>
#include <cstring>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/web/web_keymap.h"

WebDevice web;

EM_JS(int, page_font_ready, (), { return Module.kt.fontReady ? 1 : 0; });
EM_JS(int, page_waiting, (), { return Module.kt.waiting() ? 1 : 0; });
EM_JS(int, page_has_focus, (), { return document.hasFocus() ? 1 : 0; });
EM_JS(void, page_show_error, (const char* title, const char* text),
      { Module.kt.showError(UTF8ToString(title), UTF8ToString(text)); });
EM_JS(void, page_started, (const char* language), { Module.kt.started(UTF8ToString(language)); });
EM_JS(void, page_ended, (), { Module.kt.ended(); });
EM_JS(void, page_title, (const char* caption), { document.title = UTF8ToString(caption); });
// The key that asks for it has just gone down, so the page may write the clipboard; a refusal changes nothing.
EM_JS(void, page_copy_text, (const char* text), {
  if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
});
EM_JS(int, page_layout_character, (const char* code),
      { return Module.kt.layoutCharacter(UTF8ToString(code)); });

namespace {

int web_now_ms();

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void*) {
  // A letter key counts as the letter it types (unless the player keeps QWERTY's places); its release
  // goes to the key its press went to, whatever it types by then.
  const int place = dik_from_key_code(e->code);
  int dik = 0;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN || place == 0 || web.pressed_as[place] == 0)
    dik = dik_for_key_event(e->code, e->key, plat.follow_letters, key_letter);
  else
    dik = web.pressed_as[place];
  if (place != 0) web.pressed_as[place] = type == EMSCRIPTEN_EVENT_KEYDOWN ? dik : 0;
  if (dik == 0) return EM_FALSE;
  // F12 opens the browser's tools, so it is the browser's key here, not the game's way out.
  if (dik == KEY_F12) return EM_FALSE;
  web.live_keys[dik] = type == EMSCRIPTEN_EVENT_KEYDOWN ? 1 : 0;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) web.tapped_keys[dik] = 1;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) plat_key_went_down(dik, web_now_ms(), e->shiftKey);
  // Keep SPACE from scrolling and the arrows from moving the page, but leave the browser its shortcuts.
  const bool shortcut = e->ctrlKey || e->altKey || e->metaKey;
  return key_is_games(dik) && !shortcut ? EM_TRUE : EM_FALSE;
}

// Keys released while the page had no focus never send their key-up: forget them all.
EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
  std::memset(web.live_keys, 0, sizeof web.live_keys);
  std::memset(web.tapped_keys, 0, sizeof web.tapped_keys);
  std::memset(web.pressed_as, 0, sizeof web.pressed_as);
  return EM_FALSE;
}

// The page is the window: its title is the caption, and it has no icon.
int web_open() {
  page_title(plat.caption.c_str());
  if (!page_font_ready()) {
    platform_show_error("kentouki", tr("The page's font (KentoukiGothic) could not be loaded"));
    return PLATFORM_FAILED;
  }
  std::memset(web.live_keys, 0, sizeof web.live_keys);
  std::memset(web.tapped_keys, 0, sizeof web.tapped_keys);
  std::memset(web.pressed_as, 0, sizeof web.pressed_as);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_blur);
  web.start_ms = emscripten_get_now();
  web.open = true;
  page_started(current_language());
  return PLATFORM_OK;
}

void web_close() {
  if (!web.open) return;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  web_sounds_end();
  web_fonts_end();
  web_pictures_end();
  web.open = false;
}

// The page cannot be closed from under a running frame: closing it ends everything at once.
int web_pump_messages() { return 0; }

void web_add_held_keys(char keys[256]) {
  for (int i = 0; i < 256; ++i)
    if (web.live_keys[i] || web.tapped_keys[i]) keys[i] = 1;
  std::memset(web.tapped_keys, 0, sizeof web.tapped_keys);
}

int web_now_ms() {
  const double ms = emscripten_get_now() - web.start_ms;
  return ms < INT_MAX ? static_cast<int>(ms) : INT_MAX;
}

// The browser paces the frames; a page must never block.
void web_sleep_ms(int) {}

void web_show_error(const char* title, const char* message) { page_show_error(title, message); }

void web_toggle_fullscreen() {}

// What the page read of the layout before the start (the Keyboard Map API, where the browser has it);
// without it (-1) each key of the letter rows types what it types on QWERTY, and a press still counts
// as the letter it typed (on_key).
int web_key_character(int key_code) {
  const char* name = key_code_name(key_code);
  return name ? page_layout_character(name) : 0;
}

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

// The browser, not a loop of ours, calls each frame: this returns at once, and the page lives on
// after main has returned.
void web_run(bool (*frame)(), void (*ended)()) {
  loop_frame = frame;
  loop_ended = ended;
  next_due = emscripten_get_now();
  emscripten_set_main_loop(browser_tick, 0, 0);
  // The first frame now, not at the next animation frame: the title is up that much sooner.
  browser_tick();
}

}  // namespace

// Called by the page (window.kentouki.summary()): the line a headless run prints at its end.
extern "C" const char* kt_summary() {
  static std::string line;
  line = plat.summary ? plat.summary() : "";
  return line.c_str();
}

// Called by the page (window.kentouki.dump()): what --dump-state writes at the end of a run, now.
extern "C" const char* kt_state_json() {
  static std::string json;
  json = plat.state_json ? plat.state_json() : "";
  return json.c_str();
}

const PlatformDevice web_device = {
    .name = "web",
    .open = web_open,
    .close = web_close,
    .pump_messages = web_pump_messages,
    .clear = web_clear,
    .present = web_present,
    .draw_picture = web_draw_picture,
    .draw_rect = web_draw_rect,
    .draw_text = web_draw_text,
    .decode_picture = nullptr,  // the page decodes its pictures itself
    .free_picture = web_free_picture,
    .open_picture = web_open_picture,
    .open_font = web_open_font,
    .text_width = web_text_width,
    .has_glyph = nullptr,  // the page's fonts cannot be asked
    .load_sound = web_load_sound,
    .decode_next_sound = nullptr,  // the page decodes its sounds as they come
    .play_sound = web_play_sound,
    .set_volume = web_set_volume,
    .add_held_keys = web_add_held_keys,
    .key_character = web_key_character,
    .now_ms = web_now_ms,
    .sleep_ms = web_sleep_ms,
    .sleep_or_key = nullptr,  // the page runs the frames
    .presented_unchanged = nullptr,
    // A page cannot go full screen without a click, so it starts in the page; the browser's own
    // full-screen key still works and the picture is scaled to fit.
    .ask_fullscreen = nullptr,
    .show_error = web_show_error,
    .toggle_fullscreen = web_toggle_fullscreen,
    .read_pixel = nullptr,  // the page keeps its pictures itself
    .save_picture = web_save_picture,
    .run = web_run,
    .profile_path = web_profile_path,
    .profile_journal = web_profile_journal,
    .profile_written = web_profile_written,
    .profile_copy = web_profile_copy,
    .profile_keep_copy = web_profile_keep_copy,
    .profile_ready = web_profile_ready,
    .languages = web_languages,
    .set_music_level = web_set_music_level,
    .download = web_download,
    .play_music = web_play_music,
    .sound_step = nullptr,  // Web Audio's gains fade by themselves
    .copy_text = page_copy_text,
};

const PlatformDevice* platform_device_for(const PlatformOptions&) { return &web_device; }
