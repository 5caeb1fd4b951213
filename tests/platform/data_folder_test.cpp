// The data-folder search: KENTOUKI_DATA_DIR first, the working directory last, one clear failure.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data_folder.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    start_dir = fs::current_path();
    if (const char* v = std::getenv("KENTOUKI_DATA_DIR")) saved_env = v, had_env = true;
    unsetenv("KENTOUKI_DATA_DIR");
    game = kt::make_temp_dir();
    kt::write_file(game + "/data/player_data/player.txt", "");
    empty = kt::make_temp_dir();
  }
  void TearDown() override {
    fs::current_path(start_dir);
    if (had_env) setenv("KENTOUKI_DATA_DIR", saved_env.c_str(), 1);
    else unsetenv("KENTOUKI_DATA_DIR");
    fs::remove_all(game);
    fs::remove_all(empty);
  }
  fs::path start_dir;
  std::string saved_env, game, empty;
  bool had_env = false;
};

TEST_F(DataFolder, EnvironmentComesFirstAndBecomesTheWorkingDirectory) {
  setenv("KENTOUKI_DATA_DIR", game.c_str(), 1);
  std::string looked;
  ASSERT_TRUE(enter_data_folder(looked));  // the test's own folder holds data/ too
  EXPECT_TRUE(fs::equivalent(fs::current_path(), game));
}

TEST_F(DataFolder, WorkingDirectoryServesWhenNothingElseHoldsData) {
  setenv("KENTOUKI_DATA_DIR", empty.c_str(), 1);  // set, but wrong: looked past with a warning
  fs::current_path(game);
  std::string looked;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(enter_data_folder(looked));
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find(empty), std::string::npos) << warning;
  EXPECT_TRUE(fs::equivalent(fs::current_path(), game));
}

TEST_F(DataFolder, NoDataNamesEveryPlaceLooked) {
  fs::current_path(empty);
  std::string looked;
  EXPECT_FALSE(enter_data_folder(looked));
  EXPECT_NE(looked.find("KENTOUKI_DATA_DIR (not set)"), std::string::npos) << looked;
  EXPECT_NE(looked.find("share/games/kentouki"), std::string::npos) << looked;
  EXPECT_NE(looked.find(fs::current_path().string()), std::string::npos) << looked;
}

}  // namespace
