// Test helpers at the game's level.
#include "game_support/game_harness.h"

#include "shell/shell.h"

namespace kt {

void reset_game() {
  reset_all_game_state();
  run_options = RunOptions{};
}

bool start_game(unsigned seed, const std::string& run_dir) {
  reset_game();
  configure_headless_platform(seed);
  enter(run_dir);
  return game_start() == START_OK;
}

bool start_bare_game(unsigned seed) {
  reset_game();
  return start_platform(seed);
}

void stop_game() {
  game_end();
  stop_platform();
}

ProgramRun run_program(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"kentouki"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = game_main(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  return ProgramRun{code, out, testing::internal::GetCapturedStderr()};
}

bool frame() { return run_frame(); }

void frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!run_frame()) return;
}

}  // namespace kt
