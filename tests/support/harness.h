// Test helpers: run the real game headless frame by frame, script keys, read the call log.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"

namespace kt {

// Starts the game headless exactly as the program does (platform_init, load_assets, music) in the
// run folder `run_dir` (data/ and material/), with a fixed seed and the call log on.
// Every module's state is reset first. Returns false if start-up stopped.
bool start_game(unsigned seed = 1, const std::string& run_dir = KT_RUN_DIR);
// Only the headless platform (no assets, no game); for platform and unit tests.
void start_platform(unsigned seed = 1);
// A fresh headless platform with this seed (and an empty call log); the game's state is left alone.
void restart_platform(unsigned seed);
void stop_game();  // platform_end

bool frame();        // one pass of the frame loop; false when the loop would end
void frames(int n);  // n passes (stops early if the loop ends)

// Keys take effect from the next frame's snapshot.
void key_down(int code);
void key_up(int code);
void tap(int code);  // down in the next frame, up in the one after (held exactly one frame)

std::vector<PlatformCall> calls_of(const char* op);  // logged calls with that name, oldest first
int count_calls(const char* op);
void clear_calls();

// The whole program (game_main) with these arguments after the program name, in the current folder.
struct ProgramRun {
  int code;
  std::string out;  // stdout
  std::string err;  // stderr
};
ProgramRun run_program(const std::vector<std::string>& args);

// A fresh temporary folder (removed at process exit is not guaranteed; tests may leave it).
std::string make_temp_dir();
void write_file(const std::string& path, const std::string& content);  // creates parent folders

// Fixture that starts the full game before each test and ends it after.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(start_game()); }
  void TearDown() override { stop_game(); }
};

}  // namespace kt
