// The data-folder search: KENTOUKI_DATA_DIR first, the working directory last, one clear failure.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data_folder.h"
#include "support/data_folder_fixture.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

using DataFolder = kt::DataFolderFixture;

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
