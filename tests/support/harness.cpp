// Test helpers at the platform's level.
#include "support/harness.h"

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kt {

namespace {

// The folders make_temp_dir made, removed when the test program ends: CTest runs each test in a program
// of its own, so each test leaves nothing behind.
struct TempDirs {
  std::vector<std::string> made;
  ~TempDirs() {
    for (const std::string& dir : made) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
      if (!ec) continue;
      // A test may have mounted a file system on it, or made a folder in it read-only.
      umount2(dir.c_str(), MNT_DETACH);
      std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
      for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                                               std::filesystem::perm_options::add, ec);
      std::filesystem::remove_all(dir, ec);
    }
  }
} temp_dirs;

}  // namespace

static std::string original_dir;

void enter(const std::string& dir) {
  if (original_dir.empty()) original_dir = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
}

void configure_headless_platform(unsigned seed) {
  PlatformOptions po;
  po.headless = true;
  po.seeded = true;
  po.seed = seed;
  po.log_calls = true;
  platform_configure(po);
}

bool start_platform(unsigned seed) {
  configure_headless_platform(seed);
  if (platform_init() == PLATFORM_OK) return true;
  ADD_FAILURE() << "the headless platform did not start (see the message above)";
  return false;
}

bool restart_platform(unsigned seed) { return start_platform(seed); }

void stop_platform() {
  platform_end();
  if (!original_dir.empty()) std::filesystem::current_path(original_dir);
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

std::string make_temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kentouki-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  temp_dirs.made.push_back(pattern);
  return pattern;
}

void write_file(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

}  // namespace kt
