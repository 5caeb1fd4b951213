// The platform's start and end on the chosen device, the frame loop, window messages, the clock, the
// start-up question and error messages.
#include <chrono>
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
const PlatformDevice& plat_device() {
  if (!plat.device) plat.device = platform_device_for(plat.options);
  return *plat.device;
}

void platform_configure(const PlatformOptions& options) {
  if (plat.started) platform_end();
  const std::string caption = plat.caption;
  const int icon_id = plat.icon_id;
  auto summary = plat.summary;
  auto state_json = plat.state_json;
  auto run_count = plat.run_count;
  auto lost_display = plat.lost_display;
  plat = PlatformState{};
  plat.caption = caption;  // the program's own settings, made before or after configuring
  plat.icon_id = icon_id;
  plat.summary = summary;
  plat.state_json = state_json;
  plat.run_count = run_count;
  plat.lost_display = lost_display;
  plat.options = options;
  plat.device = platform_device_for(options);
  store_pin_clock(0);
  reset_language();
}

bool platform_offers_headless() {
  PlatformOptions headless;
  headless.headless = true;
  return platform_device_for(headless) != platform_device_for(PlatformOptions{});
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

bool can_start_fullscreen() { return plat_device().ask_fullscreen != nullptr; }

int ask_fullscreen(const char* text, const char* caption) {
  plat_log("ask_fullscreen", {}, text);
  if (!can_start_fullscreen()) return 0;
  int button = plat.box_scripted ? plat.box_button : plat_device().ask_fullscreen(text, caption);
  // X11's message boxes need its core fonts; without them the game would go full screen unexplained.
  if (button == BOX_FAILS)
    std::fprintf(stderr, "kentouki: %s\n",
                 tr("起動時の質問を表示できないので、フルスクリーンで起動します。X11 のメッセージボックスには "
                    "パッケージ xfonts-base が要ります（--windowed か --fullscreen なら質問しません）"));
  return plat_fullscreen_answer(button) == BOX_NO ? 0 : 1;
}

void platform_show_error(const char* title, const char* message) {
  std::fprintf(stderr, "%s: %s\n", title, message);
  plat_device().show_error(title, message);
}

void platform_set_summary(std::string (*summary)()) { plat.summary = summary; }
void platform_set_state_dump(std::string (*state_json)()) { plat.state_json = state_json; }
void platform_set_run_count(long (*runs)()) { plat.run_count = runs; }

void platform_on_lost_display(void (*save)()) { plat.lost_display = save; }

// Everything a start may have made; safe after a start that stopped half-way.
static void tear_down() {
  plat_device().close();
  plat.images.clear();
  plat.picture_sources.clear();
  plat.decoding_ahead = false;
  plat.ahead_from = 0;
  plat.sounds_ahead = true;
  plat.picture_bytes = 0;
  plat.sounds.clear();
  plat.fonts.clear();
  plat.text_widths.clear();
  plat.default_font = -1;
  plat.blend_mode = DX_BLENDMODE_NOBLEND;
  plat.blend_param = 255;
  plat.started = false;
}

int platform_init() {
  // Unseeded, the generator starts from the clock, as the original's did.
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  plat.rng.seed(plat.options.seeded ? plat.options.seed : static_cast<unsigned>(ticks));
  const int result = plat_device().open();
  if (result != PLATFORM_OK) {
    if (result == PLATFORM_ALREADY_RUNNING) plat.window_closed = true;
    tear_down();
    return result;
  }
  plat.started = true;
  plat.default_font = create_font(-1, DX_FONTTYPE_NORMAL);
  return PLATFORM_OK;
}

void platform_end() {
  if (plat.started) tear_down();
}

void platform_run(bool (*frame)(), void (*ended)()) {
  if (plat_device().run) {
    plat_device().run(frame, ended);
    return;
  }
  while (frame()) {
  }
  ended();
}

int pump_messages() {
  if (plat.window_closed || !plat.started) return 1;
  if (plat_device().pump_messages() != 0) plat.window_closed = true;
  return plat.window_closed ? 1 : 0;
}

int now_ms() { return plat_device().now_ms(); }

void sleep_ms(int ms) {
  plat_log("sleep_ms", {ms});
  plat_device().sleep_ms(plat_decode_ahead(ms));
}

bool sleep_or_key(int ms) {
  plat_log("sleep_or_key", {ms});
  ms = plat_decode_ahead(ms);
  if (plat_device().sleep_or_key) return plat_device().sleep_or_key(ms);
  plat_device().sleep_ms(ms);
  return false;
}

bool picture_unchanged() { return plat.started && plat_device().presented_unchanged && plat_device().presented_unchanged(); }

void platform_set_clock_step(double ms_per_flip) { plat.fake_step = ms_per_flip; }
void platform_close_window() { plat.window_closed = true; }
