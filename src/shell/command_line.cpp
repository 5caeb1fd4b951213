// The command line (all additions for players, tests and tools) and the program as a whole.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "assets/check_data.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/autoplay.h"
#include "shell/key_script.h"
#include "shell/shell.h"
#include "shell/state_dump.h"

static const char* const usage =
    "usage: kentouki [OPTIONS]\n"
    "Run from the folder that holds data/ and material/.\n"
    "  --windowed             start in a window (no start-up question)\n"
    "  --fullscreen           start full screen (no start-up question)\n"
    "  --headless             no window or sound; runs as fast as it can\n"
    "  --frames N             headless: stop after N frames\n"
    "  --seed N               seed the random generator\n"
    "  --keys FILE            key script: lines \"F +KEY\" / \"F -KEY\" (# comments)\n"
    "  --screenshot-at F1,F2  save the pictures presented in those frames as PNG\n"
    "  --screenshot-dir DIR   folder for those screenshots (default .)\n"
    "  --autoplay KPS[:ACC[:nosword]]  a built-in player types KPS keys per second\n"
    "  --no-draw              headless: skip all drawing (game logic only, much faster)\n"
    "  --check-data           check data/ and material/ and report every problem\n"
    "  --dump-state FILE      at the end of the run, write the game's state to FILE as JSON\n"
    "  --help, --version\n";

static bool parse_number(const char* text, long& out) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
  out = v;
  return true;
}

// Returns -1 to go on, otherwise the exit code.
static int parse_options(int argc, char** argv, RunOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kentouki: %s needs a value\n%s", name, usage);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("kentouki %s\n", KENTOUKI_VERSION);
      return 0;
    } else if (a == "--windowed") {
      o.windowed = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--no-draw") {
      o.no_draw = true;
    } else if (a == "--check-data") {
      o.check_data = true;
    } else if (a == "--frames" || a == "--seed") {
      const char* v = value(a.c_str());
      long n = 0;
      if (!v || !parse_number(v, n)) {
        std::fprintf(stderr, "kentouki: %s needs a whole number\n", a.c_str());
        return 2;
      }
      if (a == "--frames") o.frames = n;
      else o.seeded = true, o.seed = static_cast<unsigned>(n);
    } else if (a == "--keys" || a == "--screenshot-dir" || a == "--autoplay" || a == "--dump-state") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      if (a == "--keys") o.keys_file = v;
      else if (a == "--screenshot-dir") o.screenshot_dir = v;
      else if (a == "--dump-state") o.dump_state = v;
      else o.autoplay = v;
    } else if (a == "--screenshot-at") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      std::stringstream list(v);
      std::string item;
      while (std::getline(list, item, ',')) {
        long n = 0;
        if (!parse_number(item.c_str(), n)) {
          std::fprintf(stderr, "kentouki: bad frame number in --screenshot-at: %s\n", item.c_str());
          return 2;
        }
        o.screenshot_frames.push_back(n);
      }
    } else {
      std::fprintf(stderr, "kentouki: unknown option %s\n%s", a.c_str(), usage);
      return 2;
    }
  }
  return -1;
}

void choose_screen_mode(const RunOptions& o) {
  if (o.windowed) {
    set_windowed(1);
  } else if (!o.fullscreen && !o.headless) {
    if (ask_fullscreen("フルスクリーンモードで起動しますか？", "Screen setting") == 0) set_windowed(1);
  }
}

int game_main(int argc, char** argv) {
  reset_all_game_state();
  run_options = RunOptions{};
  if (int code = parse_options(argc, argv, run_options); code >= 0) return code;
  const RunOptions& o = run_options;

  PlatformOptions po;
  po.headless = o.headless || o.check_data;
  po.seeded = o.seeded;
  po.seed = o.seed;
  po.render = !(o.no_draw && o.headless);
  platform_configure(po);

  if (o.check_data) {
    if (platform_init() != PLATFORM_OK) return 1;
    int code = check_data_report();
    platform_end();
    return code;
  }
  if (!o.autoplay.empty()) {
    if (!autoplay_configure(o.autoplay)) {
      std::fprintf(stderr, "kentouki: --autoplay expects KPS[:ACC[:nosword]], e.g. 4 or 2:0.85\n");
      return 2;
    }
    if (o.seeded) autoplay_seed(o.seed);  // its wrong keys vary with the seed like the game's letters
  }
  if (!o.keys_file.empty()) {
    std::string error;
    if (!load_key_script(o.keys_file, error)) {
      std::fprintf(stderr, "kentouki: %s\n", error.c_str());
      return 2;
    }
  }

  set_window_icon(333);
  set_window_title("鍵闘記");
  choose_screen_mode(o);

  if (StartResult started = game_start(); started != START_OK) {
    game_end();
    return started == START_CLOSED ? 0 : 1;
  }
  while (run_frame()) {
    if (o.headless && o.frames >= 0 && frames_presented() >= o.frames) break;
  }
  long frames = frames_presented();
  int code = 0;
  if (!o.dump_state.empty()) {
    std::string error;
    if (!write_state_dump(o.dump_state, frames, error)) {
      std::fprintf(stderr, "kentouki: %s\n", error.c_str());
      code = 1;
    }
  }
  game_end();
  if (o.headless) std::printf("%s\n", run_summary(frames).c_str());
  return code;
}
