// Test helpers at the game's level: the real game run headless frame by frame in a chosen run folder.
#pragma once
#include <string>
#include <vector>

#include "support/harness.h"

namespace kt {

// Every module's state back to its start values, and no command-line options.
void reset_game();
// Starts the game headless exactly as the program does (platform_init, load_assets, music) in the
// run folder `run_dir` (data/ and material/), with a fixed seed and the call log on.
// Every module's state is reset first. Returns false if start-up stopped.
bool start_game(unsigned seed = 1, const std::string& run_dir = KT_RUN_DIR);
// A fresh game state on a started headless platform, without assets or the other start-up steps.
bool start_bare_game(unsigned seed = 1);
void stop_game();  // game_end, and back to the folder the test started in

bool frame();        // one pass of the frame loop; false when the loop would end
void frames(int n);  // n passes (stops early if the loop ends)

// The whole program (game_main) with these arguments after the program name, in the current folder.
struct ProgramRun {
  int code;
  std::string out;  // stdout
  std::string err;  // stderr
};
ProgramRun run_program(const std::vector<std::string>& args);

// Fixture that starts the full game before each test and ends it after.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(start_game()); }
  void TearDown() override { stop_game(); }
};

}  // namespace kt
