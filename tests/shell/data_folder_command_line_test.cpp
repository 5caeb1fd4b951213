// The command line with the data-folder search: one clear line and exit code 1 without data, and
// the player's paths kept relative to where the game was started.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "shell/shell.h"
#include "support/data_folder_fixture.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

using DataFolderCommandLine = kt::DataFolderFixture;

int run(std::vector<std::string> args) {
  args.insert(args.begin(), "kentouki");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return game_main(static_cast<int>(argv.size()), argv.data());
}

TEST_F(DataFolderCommandLine, NoDataEndsTheProgramWithOneLineAndCodeOne) {
  fs::current_path(empty);
  std::string looked;
  ASSERT_FALSE(enter_data_folder(looked));
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--headless", "--frames", "1"}), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  EXPECT_NE(err.find(looked), std::string::npos) << err;
}

TEST_F(DataFolderCommandLine, PathsStayRelativeToWhereTheGameWasStarted) {
  kt::write_file(empty + "/k.keys", "0 +F12\n");
  setenv("KENTOUKI_DATA_DIR", KT_RUN_DIR, 1);
  fs::current_path(empty);
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--headless", "--frames", "3", "--keys", "k.keys", "--screenshot-at", "0",
                 "--screenshot-dir", "."}),
            0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("frames=1 ", 0), 0u) << "F12 from the script ends the run: " << out;
  EXPECT_TRUE(fs::exists(fs::path(empty) / "frame0.png"));
}

}  // namespace
