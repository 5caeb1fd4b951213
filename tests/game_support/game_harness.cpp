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
  PlatformOptions po;
  po.headless = true;
  po.seeded = true;
  po.seed = seed;
  po.log_calls = true;
  platform_configure(po);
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

bool frame() { return run_frame(); }

void frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!run_frame()) return;
}

}  // namespace kt
