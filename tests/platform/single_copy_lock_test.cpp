// The single-copy lock: where it lives, what stands in its place that it will not use, and a second copy
// of the window backend refused while the lock is held.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/window/single_copy_lock.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

TEST(SingleCopyLock, LivesInTheUsersOwnFolderOrUnderTheirOwnName) {
  EXPECT_EQ(single_copy_lock_path("/run/user/1000", 1000), "/run/user/1000/kentouki.lock");
  EXPECT_EQ(single_copy_lock_path(nullptr, 1000), "/tmp/kentouki-1000.lock");
  EXPECT_EQ(single_copy_lock_path("", 1000), "/tmp/kentouki-1000.lock");
  EXPECT_EQ(single_copy_lock_path("run/user", 1000), "/tmp/kentouki-1000.lock") << "a relative folder is no folder of ours";
}

TEST(SingleCopyLock, UsesOnlyARegularFileOfItsOwn) {
  std::string dir = kt::make_temp_dir();
  ASSERT_EQ(symlink((dir + "/elsewhere").c_str(), (dir + "/link.lock").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo.lock").c_str(), 0600), 0);
  kt::write_file(dir + "/theirs.lock", "");
  bool chowned = chown((dir + "/theirs.lock").c_str(), 65534, 65534) == 0;  // root only
  struct {
    std::string name;
    const char* why;
  } refused[] = {{"link.lock", "a symbolic link stands in its place"},
                 {"fifo.lock", "not a regular file"},
                 {"theirs.lock", "another user owns it"}};
  for (const auto& c : refused) {
    if (c.name == "theirs.lock" && !chowned) continue;
    int fd = 7;
    std::string why;
    EXPECT_EQ(take_single_copy_lock(dir + "/" + c.name, fd, why), LOCK_UNAVAILABLE) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    EXPECT_EQ(fd, -1) << c.name;
  }
  EXPECT_FALSE(fs::exists(dir + "/elsewhere")) << "the link was followed";

  int first = -1, second = -1;
  std::string why;
  ASSERT_EQ(take_single_copy_lock(dir + "/ours.lock", first, why), LOCK_TAKEN) << why;
  EXPECT_EQ(fcntl(first, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "a child would keep the lock";
  EXPECT_EQ(take_single_copy_lock(dir + "/ours.lock", second, why), LOCK_HELD_ELSEWHERE);
  close(first);
  EXPECT_EQ(take_single_copy_lock(dir + "/ours.lock", second, why), LOCK_TAKEN) << "freed with its holder";
  close(second);
}

// The window backend on SDL's dummy video driver, its lock in a folder of the test's own.
class WindowLock : public ::testing::Test {
 protected:
  std::string dir = kt::make_temp_dir();
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    PlatformOptions options;
    options.seeded = true;
    platform_configure(options);
    set_windowed(1);
  }
  void TearDown() override {
    platform_end();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(WindowLock, ASecondCopyIsRefused) {
  int holder = open((dir + "/kentouki.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform_init(), PLATFORM_ALREADY_RUNNING);
  testing::internal::GetCapturedStderr();
  close(holder);
  EXPECT_EQ(platform_init(), PLATFORM_OK) << "the first copy has ended";
}

TEST_F(WindowLock, ASymbolicLinkInItsPlaceIsNotFollowed) {
  ASSERT_EQ(symlink((dir + "/planted").c_str(), (dir + "/kentouki.lock").c_str()), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform_init(), PLATFORM_OK) << "the game still runs";
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(dir + "/planted"));
  EXPECT_NE(err.find("kentouki: cannot take the lock " + dir + "/kentouki.lock (a symbolic link stands in its place)"),
            std::string::npos)
      << err;
}

}  // namespace
