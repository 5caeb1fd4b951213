// Hostile data: extreme attack intervals, positions and hit points are clamped where they are read, with
// a warning that --check-data reports too, and a fight with them runs on: no hang, no runaway drawing.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/check_data.h"
#include "battle_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Edit {
  const char* file;   // under data/
  const char* label;  // every line starting with it gets the value
  const char* value;
};

struct Extreme {
  const char* name;
  std::vector<Edit> edits;
  const char* warning;  // a line of the load problems and of the --check-data report
};

void PrintTo(const Extreme& c, std::ostream* os) { *os << c.name; }

const char* const ENEMY = "enemy_data/enemy00.txt";  // both members of group 0 are of this kind
const char* const GROUP = "enemy_group_data/group00.txt";

const Extreme extremes[] = {
    {"interval_1e8", {{ENEMY, "interval     :", "100000000"}},
     "./data/enemy_data/enemy00.txt line 7: attack interval 100000000 is outside 0..216000, read as 216000"},
    {"interval_INT_MAX", {{ENEMY, "interval     :", "2147483647"}},
     "./data/enemy_data/enemy00.txt line 7: attack interval 2147483647 is outside 0..216000, read as 216000"},
    {"interval_INT_MIN", {{ENEMY, "interval     :", "-2147483648"}},
     "./data/enemy_data/enemy00.txt line 7: attack interval -2147483648 is outside 0..216000, read as 0"},
    {"x_1e10", {{GROUP, "x         :", "1e10"}},
     "./data/enemy_group_data/group00.txt line 4: x 10000000000 is outside -640..1280, read as 1280"},
    {"x_minus_1e10", {{GROUP, "x         :", "-1e10"}},
     "./data/enemy_group_data/group00.txt line 4: x -10000000000 is outside -640..1280, read as -640"},
    {"y_1e10", {{GROUP, "y         :", "1e10"}},
     "./data/enemy_group_data/group00.txt line 5: y 10000000000 is outside -480..960, read as 960"},
    {"y_minus_1e10", {{GROUP, "y         :", "-1e10"}},
     "./data/enemy_group_data/group00.txt line 9: y -10000000000 is outside -480..960, read as -480"},
    {"x_1e300", {{GROUP, "x         :", "1e300"}},
     "./data/enemy_group_data/group00.txt line 8: x 1e+300 is outside -640..1280, read as 1280"},
    {"x_minus_1e300", {{GROUP, "x         :", "-1e300"}},
     "./data/enemy_group_data/group00.txt line 4: x -1e+300 is outside -640..1280, read as -640"},
    {"y_1e300", {{GROUP, "y         :", "1e300"}},
     "./data/enemy_group_data/group00.txt line 5: y 1e+300 is outside -480..960, read as 960"},
    {"y_minus_1e300", {{GROUP, "y         :", "-1e300"}},
     "./data/enemy_group_data/group00.txt line 5: y -1e+300 is outside -480..960, read as -480"},
    {"hp_1e300_at_x_minus_1e300", {{ENEMY, "hit points   :", "1e300"}, {GROUP, "x         :", "-1e300"}},
     "./data/enemy_data/enemy00.txt line 2: hit points 1e+300 is outside -1000000..1000000, read as 1000000"},
};

void apply_edit(const std::string& dir, const Edit& edit) {
  std::string path = dir + "/data/" + edit.file, line, out;
  std::ifstream in(path);
  while (std::getline(in, line)) out += (line.rfind(edit.label, 0) == 0 ? edit.label + std::string(edit.value) : line) + "\n";
  in.close();
  kt::write_file(path, out);
}

// Our data with the edits, and the generated pictures (the bar and the marks need real ones to cost anything).
std::string run_folder(const Extreme& c) {
  std::string dir = kt::make_temp_dir();
  fs::copy(fs::path(KT_SOURCE_DIR) / "data", fs::path(dir) / "data", fs::copy_options::recursive);
  fs::path material = fs::path(KT_RUN_DIR) / "material";
  if (fs::exists(material)) fs::create_directory_symlink(material, fs::path(dir) / "material");
  for (const Edit& e : c.edits) apply_edit(dir, e);
  return dir;
}

bool has(const std::vector<LoadProblem>& problems, const std::string& text) {
  for (const LoadProblem& p : problems)
    if (p.text == text) return true;
  return false;
}

class DataExtremes : public ::testing::TestWithParam<Extreme> {};

TEST_P(DataExtremes, AreClampedWithAWarningAndTheFightRunsOn) {
  const Extreme& c = GetParam();
  std::string dir = run_folder(c);
  ASSERT_TRUE(kt::start_game(1, dir));
  EXPECT_TRUE(has(load_problems, c.warning)) << "missing warning: " << c.warning;

  kt::tap(KEY_SPACE);  // STAGE1, normal mode: the attack timers and their bars are on
  for (int f = 0; f < 100 && battle_phase != 2; f++) kt::frame();
  kt::tap(KEY_SPACE);
  for (int f = 0; f < 10 && battle_phase != 3; f++) kt::frame();
  ASSERT_EQ(battle_phase, 3);
  for (int f = 0; f < 600; f++) {
    kt::clear_calls();
    ASSERT_TRUE(kt::frame()) << "frame " << f;
    for (const char* op : {"draw_image_stretched", "draw_rect"})
      for (const PlatformCall& d : kt::calls_of(op)) ASSERT_LE(d.v[2], SCREEN_W + 2) << op << " reaches far past the screen";
    ASSERT_LT(kt::count_calls("draw_image"), 1000) << "hit marks without end";
  }
  kt::stop_game();

  // --check-data names the same line.
  std::string home = fs::current_path().string();
  kt::start_bare_game(1);
  fs::current_path(dir);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = check_data_report();
  std::string report = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  fs::current_path(home);
  kt::stop_game();
  EXPECT_EQ(code, 1);
  EXPECT_NE(report.find(std::string(c.warning) + "\n"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Table, DataExtremes, ::testing::ValuesIn(extremes),
                         [](const testing::TestParamInfo<Extreme>& info) { return std::string(info.param.name); });

}  // namespace
