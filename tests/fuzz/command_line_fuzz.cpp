// libFuzzer target for the command line: any bytes as arguments (split at NUL bytes), parsed as the
// program does; what is accepted must be a consistent setting.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/autoplay.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"kentouki"};
  std::string arg;
  for (size_t i = 0; i < size && args.size() < 64; i++) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty()) args.push_back(arg);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  reset_autoplay_state();
  RunOptions o;
  int code = parse_command_line(static_cast<int>(args.size()), argv.data(), o);
  if (code != -1 && code != 0 && code != 2) __builtin_trap();
  if (code != -1) return 0;
  if (o.frames != -1 && o.frames < 1) __builtin_trap();
  if (o.screenshot_dir.empty()) __builtin_trap();
  if (o.no_draw && !o.screenshot_frames.empty()) __builtin_trap();
  // No two options that contradict each other.
  if ((o.frames != -1 || o.no_draw) && !o.headless) __builtin_trap();
  if (o.headless && (o.windowed || o.fullscreen)) __builtin_trap();
  if (o.windowed && o.fullscreen) __builtin_trap();
  if (o.frames != -1 && !o.screenshot_frames.empty() && o.screenshot_frames.back() >= o.frames) __builtin_trap();
  if (o.screenshot_frames.empty() && o.screenshot_dir != ".") __builtin_trap();
  if (!o.keys_file.empty() && o.keys_file == o.dump_state) __builtin_trap();
  // Every number in the one grammar: it starts with a digit.
  if (autoplayer.on && (o.autoplay[0] < '0' || o.autoplay[0] > '9')) __builtin_trap();
  if (!std::is_sorted(o.screenshot_frames.begin(), o.screenshot_frames.end())) __builtin_trap();
  if (autoplayer.on != !o.autoplay.empty()) __builtin_trap();
  if (autoplayer.on && !(autoplayer.kps > 0 && autoplayer.kps <= 60 && autoplayer.accuracy >= 0 && autoplayer.accuracy <= 1))
    __builtin_trap();
  return 0;
}
