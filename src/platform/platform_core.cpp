// Platform start and end through the chosen backend, window messages, clock, random numbers, keyboard
// (scripted keys plus the backend's), the call log and error messages.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/catalogue.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

PlatformState plat;

#if defined(__SANITIZE_ADDRESS__)
#define KT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KT_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KT_ADDRESS_SANITIZER
// Libraries SDL starts keep an allocation for the life of the process (fontconfig's configuration,
// libdbus's connection data in a windowed run): not ours to free, and reported they would hide a leak
// that is ours. Every sanitizer build of the game and its tests takes this list.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus-1\n"; }
#endif

// A platform nobody configured runs as a player's would.
const PlatformBackend& plat_backend() {
  if (!plat.backend) plat.backend = platform_backend_for(plat.options);
  return *plat.backend;
}

void plat_log(const char* op, std::initializer_list<int> values, const char* text) {
  if (!plat.options.log_calls) return;
  PlatformCall call;
  call.op = op;
  int i = 0;
  for (int v : values) {
    if (i < 6) call.v[i++] = v;
  }
  if (text) call.text = text;
  plat.calls.push_back(std::move(call));
}

void platform_configure(const PlatformOptions& options) {
  if (plat.started) platform_end();
  plat.key_events.clear();
  plat.next_key_event = 0;
  plat.key_events_sorted = true;
  plat.calls.clear();
  plat.options = options;
  plat.backend = platform_backend_for(options);
  plat.windowed = false;
  plat.window_closed = false;
  plat.frame = 0;
  plat.fake_ms = 0;
  plat.fake_step = 1000.0 / 60.0;
  plat.box_scripted = false;
  plat.box_button = 0;
  plat.layout_injected = false;
  plat.picture_budget = (long long)PICTURE_BUDGET_MB << 20;
  std::memset(plat.script_keys, 0, sizeof plat.script_keys);
  reset_language();
}

void platform_set_picture_budget(long long bytes) { plat.picture_budget = bytes; }

void set_window_icon(int resource_id) { plat.icon_id = resource_id; }
void set_window_title(const char* caption) { plat.caption = caption; }
void set_windowed(int windowed) {
  plat_log("set_windowed", {windowed});
  plat.windowed = windowed != 0;
}

void platform_script_box(int button) {
  plat.box_scripted = true;
  plat.box_button = button;
}

int ask_fullscreen(const char* text, const char* caption, bool* remember) {
  plat_log("ask_fullscreen", {remember ? 1 : 0}, text);
  const int button = plat_backend().ask_fullscreen(text, caption, remember != nullptr);
  if (remember) *remember = button == BOX_YES_REMEMBER || button == BOX_NO_REMEMBER;
  return button == BOX_NO || button == BOX_NO_REMEMBER ? 0 : 1;
}

void platform_show_error(const char* title, const char* message) {
  std::fprintf(stderr, "%s: %s\n", title, message);
  plat_backend().show_error(title, message);
}

// Everything a start may have made, in the reverse order; safe after a start that stopped half-way.
static void tear_down() {
  plat_text_reset();
  plat_fonts_end();
  plat_images_end();
  plat_audio_end();
  plat_backend().stop();
  plat.presented.clear();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  plat.started = false;
}

int platform_init() {
  plat.rng.seed(plat.options.seeded ? plat.options.seed
                                    : static_cast<unsigned>(SDL_GetPerformanceCounter()));
  int result = plat_backend().start();
  if (result == PLATFORM_OK && TTF_Init() != 0) result = PLATFORM_FAILED;
  if (result == PLATFORM_OK && !plat_find_japanese_font(plat.font_path)) {
    platform_show_error(
        "kentouki",
        tr("No Japanese font (IPAGothic) found; install the Debian package fonts-ipafont-gothic"));
    result = PLATFORM_FAILED;
  }
  if (result != PLATFORM_OK) {
    tear_down();
    return result;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  plat.started = true;
  SDL_SetRenderDrawBlendMode(plat.renderer, SDL_BLENDMODE_NONE);
  plat.default_font = create_font(-1, DX_FONTTYPE_NORMAL);
  return PLATFORM_OK;
}

void platform_end() {
  if (plat.started) tear_down();
}

int pump_messages() {
  if (plat.window_closed || !plat.started) return 1;
  return plat_backend().pump_messages();
}

int now_ms() { return plat_backend().now_ms(); }

void sleep_ms(int ms) {
  plat_log("sleep_ms", {ms});
  plat_backend().sleep_ms(ms);
}

void platform_set_clock_step(double ms_per_flip) { plat.fake_step = ms_per_flip; }
void platform_close_window() { plat.window_closed = true; }

int random_upto(int n) {
  if (n <= 0) return 0;
  // Rejection keeps every value equally likely and the sequence the same on every machine.
  const uint32_t range = static_cast<uint32_t>(n) + 1;
  const uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range);
  uint32_t r;
  do {
    r = static_cast<uint32_t>(plat.rng());
  } while (r >= limit);
  return static_cast<int>(r % range);
}

void platform_key_event(int frame, int code, bool down) {
  if (code < 0 || code > 255) return;
  if (plat.key_events.size() > plat.next_key_event && frame < plat.key_events.back().frame)
    plat.key_events_sorted = false;
  plat.key_events.push_back({frame, code, down});
}

void platform_clear_key_events() {
  plat.key_events.clear();
  plat.next_key_event = 0;
  plat.key_events_sorted = true;
  std::memset(plat.script_keys, 0, sizeof plat.script_keys);
}

// Applies the events due by this frame. A cursor over events in frame order keeps each frame's cost
// to the events it applies, however long the script.
static void apply_key_events() {
  auto& events = plat.key_events;
  if (!plat.key_events_sorted) {
    // Stable: events of one frame keep the order they were given in.
    std::stable_sort(events.begin() + plat.next_key_event, events.end(),
                     [](const PlatformState::KeyEvent& a, const PlatformState::KeyEvent& b) { return a.frame < b.frame; });
    plat.key_events_sorted = true;
  }
  while (plat.next_key_event < events.size() && events[plat.next_key_event].frame <= plat.frame) {
    const auto& e = events[plat.next_key_event++];
    plat.script_keys[e.code] = e.down ? 1 : 0;
  }
  if (plat.next_key_event == events.size()) {
    events.clear();
    plat.next_key_event = 0;
  } else if (plat.next_key_event > 4096 && plat.next_key_event * 2 > events.size()) {
    events.erase(events.begin(), events.begin() + plat.next_key_event);
    plat.next_key_event = 0;
  }
}

int platform_frame() { return plat.frame; }

// The scan codes of the three letter rows, from the Q, A and Z keys rightwards.
static const int layout_row_start[3] = {0x10, 0x1E, 0x2C};
static const int layout_row_keys[3] = {12, 11, 10};

static const char* const qwerty_rows[3] = {"QWERTYUIOP[]", "ASDFGHJKL;'", "ZXCVBNM,./"};

static int row_character(const char* const rows[3], int code) {
  for (int r = 0; r < 3; r++) {
    const int column = code - layout_row_start[r];
    if (column >= 0 && column < layout_row_keys[r] && column < (int)std::strlen(rows[r]))
      return rows[r][column];
  }
  return 0;
}

static char label_of(char c) {
  if (c >= 'a' && c <= 'z') return (char)(c - 'a' + 'A');
  return c > ' ' && c < 127 ? c : 0;
}

void platform_inject_layout(const char* top, const char* middle, const char* bottom) {
  std::memset(plat.injected_characters, 0, sizeof plat.injected_characters);
  const char* const rows[3] = {top, middle, bottom};
  for (int r = 0; r < 3; r++)
    for (int i = 0; rows[r][i] && i < layout_row_keys[r]; i++)
      plat.injected_characters[layout_row_start[r] + i] = label_of(rows[r][i]);
  plat.layout_injected = true;
}

int key_character(int key_code) {
  if (key_code < 0 || key_code > 255) return 0;
  if (plat.layout_injected) return plat.injected_characters[key_code];
  const PlatformBackend& backend = plat_backend();
  if (plat.started && backend.key_character) return label_of((char)backend.key_character(key_code));
  return row_character(qwerty_rows, key_code);
}

int key_letter(int key_code) {
  const int c = key_character(key_code);
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// SDL reads the layout's letters (key_character), so the game places them itself.
void follow_layout_letters(bool) {}

void key_snapshot(char keys[256]) {
  apply_key_events();
  std::memcpy(keys, plat.script_keys, 256);
  if (plat.started) plat_backend().add_held_keys(keys);
  plat.frame++;
}

const std::vector<PlatformCall>& platform_calls() { return plat.calls; }
void platform_clear_calls() { plat.calls.clear(); }
int platform_count_calls(const char* op) {
  int n = 0;
  for (const auto& c : plat.calls) n += c.op == op;
  return n;
}
