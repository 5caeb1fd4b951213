// kentouki --check-data: our data is clean, and each kind of fault is found and named.
#include <filesystem>
#include <string>

#include "assets/assets.h"
#include "assets/check_data.h"
#include "assets/data_files.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

class CheckData : public ::testing::Test {
 protected:
  std::string dir, home;
  void SetUp() override {
    dir = kt::make_temp_dir();
    fs::copy(fs::path(KT_SOURCE_DIR) / "data", fs::path(dir) / "data", fs::copy_options::recursive);
    home = fs::current_path().string();
    ASSERT_TRUE(kt::start_platform(1));
    reset_asset_handles();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(home);
    kt::stop_platform();
  }
  // Runs the check; returns its report with the lines about missing material left out.
  std::string report(int* code) {
    testing::internal::CaptureStdout();
    *code = check_data_report();
    std::string out = testing::internal::GetCapturedStdout(), kept;
    size_t start = 0;
    while (start < out.size()) {
      size_t end = out.find('\n', start);
      std::string line = out.substr(start, end - start);
      if (line.rfind("cannot load ", 0) != 0) kept += line + "\n";
      start = end + 1;
    }
    return kept;
  }
};

TEST_F(CheckData, OurDataHasNoProblemsBeyondTheMissingMaterial) {
  int code = 0;
  std::string out = report(&code);
  EXPECT_EQ(out, "");
  EXPECT_EQ(code, 1);  // this folder has no material/
}

TEST_F(CheckData, FindsEachKindOfFault) {
  std::string g = dir + "/data/enemy_group_data/";
  kt::write_file(g + "group00.txt", "number    :0\ncount     :0\n");
  kt::write_file(g + "group01.txt",
                 "number    :1\ncount     :2\nenemy     :0\nx         :100\ny         :100\nrow       :BACK\n"
                 "enemy     :0\nx         :150\ny         :150\nrow       :BACK\n");
  kt::write_file(g + "group02.txt",
                 "number    :2\ncount     :1\nenemy     :0\nx         :30\ny         :100\nrow       :AVANT\n");
  kt::write_file(g + "group03.txt",
                 "number    :3\ncount     :1\nenemy     :0\nx         :250\ny         :260\nrow       :avant\n");
  kt::write_file(g + "group04.txt",
                 "number    :4\ncount     :6\nenemy     :40\nx         :100\ny         :100\nrow       :AVANT\n");
  kt::write_file(dir + "/data/enemy_data/enemy05.txt",
                 "number       :5\nhit points   :20x\nattack       :7\nattack kind  :DIRECT\nattack sound :\n"
                 "defence      :12\ninterval     :0\npicture      :./material/graphic/enemy/karakasa.png\n");
  fs::remove(dir + "/data/enemy_data/enemy06.txt");
  int code = 0;
  std::string out = report(&code);
  EXPECT_EQ(code, 1);
  for (const char* line : {
           "cannot read data file ./data/enemy_data/enemy06.txt (No such file or directory)\n",
           "./data/enemy_group_data/group04.txt line 2: count 6 is outside 0..5, read as 5\n",
           "./data/enemy_group_data/group04.txt line 3: enemy kind 40 is outside 0..30, read as 30\n",
           "./data/enemy_data/enemy05.txt line 2: \"20x\" after the 14-character label is not a number\n",
           "./data/enemy_data/enemy05.txt line 4: \"DIRECT\" after the 14-character label is not DIRECT_ATTACK or "
           "INDIRECT_ATTACK\n",
           "./data/enemy_data/enemy05.txt: attack interval is below 1 frame\n",
           "./data/enemy_data/enemy05.txt: defence is not below the fighter's attack: normal strikes cannot hurt it\n",
           "./data/enemy_group_data/group00.txt: a wave without enemies can never be fought\n",
           "./data/enemy_group_data/group01.txt member 2: its ring overlaps the ring of member 1\n",
           "./data/enemy_group_data/group01.txt: no member stands in the front row, so none can ever be struck\n",
           "./data/enemy_group_data/group02.txt member 1: its ring of letters reaches off the screen\n",
           "./data/enemy_group_data/group03.txt member 1: its ring covers the fighter or the HP bar\n",
           "./data/enemy_group_data/group03.txt member 1: its ring covers the keyboard guide\n",
           "./data/enemy_group_data/group03.txt line 6: \"avant\" after the 11-character label is not AVANT or BACK\n",
           "./data/enemy_group_data/group04.txt: ends after 6 lines where the format has 22\n",
       })
    EXPECT_NE(out.find(line), std::string::npos) << "not reported: " << line << "report:\n" << out;
  EXPECT_EQ(out.find("enemy06.txt:"), std::string::npos) << "an unreadable file's empty values are not judged";
}

}  // namespace
