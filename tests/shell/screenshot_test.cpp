// Screenshots are written whole or not at all: a read-only folder, a full disk and an empty folder name
// each give a message and a failed run, and no partial picture is ever left behind.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_support/game_harness.h"

namespace {

namespace fs = std::filesystem;

// A private mount namespace: a tmpfs mounted here is this test process's alone and goes away with it.
bool mount_tmpfs(const std::string& dir, const char* options, unsigned long flags) {
  static const bool isolated = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return isolated && mount("tmpfs", dir.c_str(), "tmpfs", flags, options) == 0;
}

// A file size limit fails writes as honestly as a full disk does, for when mounting is not allowed.
struct FileSizeLimit {
  rlimit old{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small{bytes, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

kt::ProgramRun shots(const std::string& dir, const char* frames) {
  return kt::run_program({"--headless", "--frames", "16", "--screenshot-at", frames, "--screenshot-dir", dir});
}

TEST(Screenshots, AreWrittenWholeWithNothingElseLeft) {
  std::string dir = kt::make_temp_dir();
  kt::ProgramRun run = shots(dir, "5");
  EXPECT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(files_in(dir), std::vector<std::string>{"frame5.png"});
  std::ifstream in(dir + "/frame5.png", std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << "the file ends before the picture does";
}

TEST(Screenshots, ReadOnlyFolderFailsTheRun) {
  std::string dir = kt::make_temp_dir();
  // Root writes through permission bits, so root needs a read-only file system to be refused.
  if (geteuid() != 0)
    chmod(dir.c_str(), 0555);
  else if (!mount_tmpfs(dir, "size=1m", MS_RDONLY))
    GTEST_SKIP() << "running as root without permission to mount a read-only folder";
  kt::ProgramRun run = shots(dir, "5");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("kentouki: cannot write " + dir + "/frame5.png ("), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("frames=16 "), std::string::npos) << "the run goes on to its end";
  EXPECT_TRUE(files_in(dir).empty());
}

TEST(Screenshots, FullDiskFailsTheRunAndLeavesNoPartialPicture) {
  std::string dir = kt::make_temp_dir();
  kt::ProgramRun run;
  if (mount_tmpfs(dir, "size=48k", 0)) {
    run = shots(dir, "1,5,10,15");
  } else {
    FileSizeLimit limit(48 * 1024);
    run = shots(dir, "1,5,10,15");
  }
  EXPECT_EQ(run.code, 1);
  for (const char* f : {"1", "5", "10", "15"})
    EXPECT_NE(run.err.find("cannot write " + dir + "/frame" + f + ".png ("), std::string::npos) << run.err;
  EXPECT_TRUE(files_in(dir).empty()) << "a truncated or empty picture, or a temporary file, was left";
}

TEST(Screenshots, EmptyFolderNameIsRefused) {
  bool stray_before = fs::exists("/frame1.png");
  kt::ProgramRun run = kt::run_program({"--headless", "--frames", "3", "--screenshot-at", "1", "--screenshot-dir", ""});
  EXPECT_EQ(run.code, 2);  // a refused command line, like every other
  EXPECT_NE(run.err.find("--screenshot-dir needs a value that is not empty"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "nothing was run";
  if (!stray_before) {
    EXPECT_FALSE(fs::exists("/frame1.png"));
  }
}

}  // namespace
