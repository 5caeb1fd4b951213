// Test helpers at the platform's level: a headless platform with a fixed seed and the call log,
// scripted keys, the call log, fixture files. Game-level helpers are in game_harness.h.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"

namespace kt {

// A fresh headless platform with this seed and the call log on; the game's state is left alone.
// False (with a test failure saying why) when the platform cannot start, e.g. without its font.
bool start_platform(unsigned seed = 1);
// The same with a fresh call log; kept as its own name for the places that re-seed mid-test.
bool restart_platform(unsigned seed);
void stop_platform();  // platform_end, and back to the folder the test started in

// Keys take effect from the next frame's snapshot.
void key_down(int code);
void key_up(int code);
void tap(int code);  // down in the next frame, up in the one after (held exactly one frame)

std::vector<PlatformCall> calls_of(const char* op);  // logged calls with that name, oldest first
int count_calls(const char* op);
void clear_calls();

// A fresh temporary folder, removed with all it holds when the test program ends.
std::string make_temp_dir();
void write_file(const std::string& path, const std::string& content);  // creates parent folders
// Headless, seeded and logging calls, as every test runs it; not started yet.
void configure_headless_platform(unsigned seed);
// Makes `dir` the current folder; stop_platform goes back to the first folder left this way.
void enter(const std::string& dir);

}  // namespace kt
