// Test helpers: the real game run headless frame by frame in a chosen run folder.
#include "support/harness.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/shell.h"

namespace kt {

static std::string original_dir;

static void enter(const std::string& dir) {
  if (original_dir.empty()) original_dir = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
}

static void configure_platform(unsigned seed) {
  PlatformOptions po;
  po.headless = true;
  po.seeded = true;
  po.seed = seed;
  po.log_calls = true;
  platform_configure(po);
}

static void configure(unsigned seed) {
  reset_all_game_state();
  run_options = RunOptions{};
  configure_platform(seed);
}

bool start_game(unsigned seed, const std::string& run_dir) {
  configure(seed);
  enter(run_dir);
  return game_start() == START_OK;
}

void start_platform(unsigned seed) {
  configure(seed);
  platform_init();
}

void restart_platform(unsigned seed) {
  configure_platform(seed);
  platform_init();
}

void stop_game() {
  game_end();
  if (!original_dir.empty()) std::filesystem::current_path(original_dir);
}

bool frame() { return run_frame(); }

void frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!run_frame()) return;
}

void key_down(int code) { platform_key_event(platform_frame(), code, true); }
void key_up(int code) { platform_key_event(platform_frame(), code, false); }
void tap(int code) {
  platform_key_event(platform_frame(), code, true);
  platform_key_event(platform_frame() + 1, code, false);
}

std::vector<PlatformCall> calls_of(const char* op) {
  std::vector<PlatformCall> out;
  for (const auto& c : platform_calls())
    if (c.op == op) out.push_back(c);
  return out;
}

int count_calls(const char* op) { return platform_count_calls(op); }
void clear_calls() { platform_clear_calls(); }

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

std::string make_temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kentouki-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

void write_file(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

}  // namespace kt
