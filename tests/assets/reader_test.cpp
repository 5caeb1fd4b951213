// The data readers: line discipline, number and keyword parsing, counts, clamping, short and missing files.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "support/fixture_png.h"
#include "support/harness.h"

namespace {

using kt::write_file;

class Readers : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    ASSERT_TRUE(kt::start_platform(1));
    reset_asset_handles();
    // Distinct stand-ins, so each keyword's sound can be told apart.
    snd_enemy_default = 100;
    snd_gun01 = 101;
    snd_bom004 = 102;
    snd_fire02 = 103;
    snd_freeze08 = 104;
    snd_bom002 = 105;
    dir = kt::make_temp_dir();
  }
  void TearDown() override { kt::stop_platform(); }

  static std::vector<std::string> problem_texts() {
    std::vector<std::string> out;
    for (const LoadProblem& p : load_problems) out.push_back(p.text);
    return out;
  }

  std::string file(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    write_file(path, text);
    return path;
  }
};

// A well-formed enemy file; `line` (1..8) replaced by `text` when given.
std::string enemy_text(int line = 0, const std::string& text = "", const char* eol = "\n") {
  std::vector<std::string> lines = {
      "number       :0",  "hit points   :40",  "attack       :8",   "attack kind  :DIRECT_ATTACK",
      "attack sound :FIRE", "defence      :1", "interval     :600", "picture      :./pic.png"};
  if (line > 0) lines[line - 1] = text;
  std::string out;
  for (const std::string& l : lines) out += l + eol;
  return out;
}

enum Field { HP, ATTACK, KIND, SOUND, DEFENCE, INTERVAL };

double field(const EnemyRecord& e, Field f) {
  switch (f) {
    case HP: return e.hp;
    case ATTACK: return e.attack;
    case KIND: return e.attack_kind;
    case SOUND: return e.attack_sound;
    case DEFENCE: return e.defence;
    case INTERVAL: return e.attack_interval;
  }
  return 0;
}

struct LineCase {
  const char* name;
  int line;
  std::string text;
  Field field;
  double expected;
};

TEST_F(Readers, EnemyLineFormats) {
  const LineCase cases[] = {
      {"any label of the right width", 2, "99999999999999" "45", HP, 45},
      {"value starts at the 15th character", 2, "abcdefghijkl:47", HP, 7},
      {"blanks before a number", 2, "hit points   :   25", HP, 25},
      {"digits followed by letters", 3, "attack       :12abc", ATTACK, 12},
      {"no digits read as 0", 3, "attack       :abc", ATTACK, 0},
      {"a real keeps its fraction", 3, "attack       :7.5", ATTACK, 7.5},
      {"a real with exponent and sign", 6, "defence      :-2.5e1", DEFENCE, -25},
      {"a real stops at a second point", 6, "defence      :1.5.5", DEFENCE, 1.5},
      {"inf is not a number here", 2, "hit points   :inf", HP, 0},
      {"an integer line drops the fraction", 7, "interval     :90.9", INTERVAL, 90},
      {"a line shorter than its label", 7, "interval", INTERVAL, 0},
      {"a line that ends at the label", 2, "hit points   :", HP, 0},
      {"DIRECT_ATTACK", 4, "attack kind  :DIRECT_ATTACK", KIND, ATTACK_DIRECT},
      {"INDIRECT_ATTACK", 4, "attack kind  :INDIRECT_ATTACK", KIND, ATTACK_INDIRECT},
      {"kind in lower case", 4, "attack kind  :direct_attack", KIND, ATTACK_INDIRECT},
      {"kind with a trailing blank", 4, "attack kind  :DIRECT_ATTACK ", KIND, ATTACK_INDIRECT},
      {"unknown kind", 4, "attack kind  :MAGIC", KIND, ATTACK_INDIRECT},
      {"empty sound line", 5, "attack sound :", SOUND, 100},
      {"PHYSICAL_M", 5, "attack sound :PHYSICAL_M", SOUND, 101},
      {"NOTHING", 5, "attack sound :NOTHING", SOUND, 102},
      {"FIRE", 5, "attack sound :FIRE", SOUND, 103},
      {"ICE", 5, "attack sound :ICE", SOUND, 104},
      {"LIGHTNING", 5, "attack sound :LIGHTNING", SOUND, 105},
      {"sound in lower case", 5, "attack sound :fire", SOUND, 100},
      {"sound with a trailing blank", 5, "attack sound :FIRE ", SOUND, 100},
      {"unknown sound", 5, "attack sound :WIND", SOUND, 100},
  };
  for (const LineCase& c : cases) {
    EnemyRecord e = load_enemy_record(file("enemy.txt", enemy_text(c.line, c.text)).c_str());
    EXPECT_DOUBLE_EQ(field(e, c.field), c.expected) << c.name;
  }
}

TEST_F(Readers, IntervalSetsBothTimers) {
  EnemyRecord e = load_enemy_record(file("enemy.txt", enemy_text(7, "interval     :600")).c_str());
  EXPECT_EQ(e.attack_interval, 600);
  EXPECT_EQ(e.attack_countdown, 600);
}

TEST_F(Readers, CrLfReadsLikeLf) {
  EnemyRecord lf = load_enemy_record(file("lf.txt", enemy_text(5, "attack sound :ICE")).c_str());
  EnemyRecord crlf = load_enemy_record(file("crlf.txt", enemy_text(5, "attack sound :ICE", "\r\n")).c_str());
  for (Field f : {HP, ATTACK, KIND, SOUND, DEFENCE, INTERVAL}) EXPECT_DOUBLE_EQ(field(crlf, f), field(lf, f)) << f;
  EXPECT_EQ(crlf.attack_kind, ATTACK_DIRECT);
  EXPECT_EQ(crlf.attack_sound, 104);
  auto loads = kt::calls_of("load_image");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].text, "./pic.png");  // no CR left on the path
}

TEST_F(Readers, PicturePathIsTakenByteForByte) {
  std::string pic = dir + "/my pics/a  b.png";
  kt::write_png(pic, 6, 4, std::vector<uint32_t>(24, 0xFF112233));
  EnemyRecord e = load_enemy_record(file("enemy.txt", enemy_text(8, "picture      :" + pic)).c_str());
  ASSERT_EQ(kt::calls_of("load_image").back().text, pic);
  EXPECT_GE(e.image, 0);
  EXPECT_EQ(e.width, 6);
  EXPECT_EQ(e.height, 4);
}

TEST_F(Readers, MissingPictureLeavesNoSize) {
  EnemyRecord e = load_enemy_record(file("enemy.txt", enemy_text(8, "picture      :./none.png")).c_str());
  EXPECT_LT(e.image, 0);
  EXPECT_EQ(e.width, 0);
  EXPECT_EQ(e.height, 0);
  ASSERT_EQ(load_problems.size(), 1u);
  EXPECT_EQ(load_problems[0].text, "cannot load picture ./none.png (named by " + dir + "/enemy.txt line 8): No such file or directory");
  EXPECT_EQ(load_problems[0].kind, PROBLEM_PICTURE);
  EXPECT_EQ(load_problems[0].path, "./none.png");
}

TEST_F(Readers, LinesAreAtMost254Bytes) {
  // The first 254 bytes are line 1; the rest of an over-long line is read as line 2.
  std::string text = "number       :" + std::string(240, '1') + "hit points   :33\n" + enemy_text().substr(16);
  EnemyRecord e = load_enemy_record(file("enemy.txt", text).c_str());
  EXPECT_EQ(e.hp, 33);
  EXPECT_EQ(e.attack, 40);  // the real line 2 landed on line 3
}

TEST_F(Readers, ShortEnemyFileReadsEmptyValues) {
  EnemyRecord e = load_enemy_record(file("enemy.txt", "number       :0\nhit points   :40").c_str());
  EXPECT_EQ(e.hp, 40);  // a last line without its line feed is taken whole
  EXPECT_EQ(e.attack, 0);
  EXPECT_EQ(e.attack_kind, ATTACK_INDIRECT);
  EXPECT_EQ(e.attack_sound, 100);
  EXPECT_EQ(e.attack_interval, 0);
  EXPECT_EQ(kt::calls_of("load_image").back().text, "");
  ASSERT_EQ(load_problems.size(), 2u);
  EXPECT_EQ(load_problems[0].text, dir + "/enemy.txt: ends after 2 lines where the format has 8");
  EXPECT_EQ(load_problems[1].text, "cannot load picture \"\" (named by " + dir + "/enemy.txt line 8): No such file or directory");
}

TEST_F(Readers, PlayerStats) {
  ASSERT_TRUE(load_player_stats(file("player.txt", "max HP  :100.5\nmax SP  :90.9\nattack  :7.5\ndefence : 2\n").c_str()));
  EXPECT_EQ(player_max_hp, 100.5);
  EXPECT_EQ(player_max_sp, 90);
  EXPECT_EQ(player_attack, 7.5);
  EXPECT_EQ(player_defence, 2);
  ASSERT_TRUE(load_player_stats(file("short.txt", "max HP  :80\r\nmax SP  :50\r\n").c_str()));
  EXPECT_EQ(player_max_hp, 80);
  EXPECT_EQ(player_max_sp, 50);
  EXPECT_EQ(player_attack, 0);
  EXPECT_EQ(player_defence, 0);
}

std::string member(int kind, int x, int y, const char* row) {
  return "enemy     :" + std::to_string(kind) + "\nx         :" + std::to_string(x) + "\ny         :" +
         std::to_string(y) + "\nrow       :" + row + "\n";
}

TEST_F(Readers, GroupCounts) {
  std::string five;
  for (int i = 0; i < 5; i++) five += member(10 + i, 20 * i, 30 * i, i % 2 ? "BACK" : "AVANT");
  struct {
    const char* name;
    std::string text;
    int count;
  } cases[] = {
      {"count 0 reads no members", "number    :1\ncount     :0\n" + member(7, 1, 2, "BACK"), 0},
      {"count 1", "number    :1\ncount     :1\n" + member(7, 11, 12, "BACK"), 1},
      {"count 5", "number    :1\ncount     :5\n" + five, 5},
      {"count 7 clamped to 5", "number    :1\ncount     :7\n" + five + member(3, 3, 3, "AVANT"), 5},
      {"count -2 clamped to 0", "number    :1\ncount     :-2\n" + member(7, 1, 2, "BACK"), 0},
      {"count 1.9 reads 1", "number    :1\ncount     :1.9\n" + member(7, 11, 12, "BACK"), 1},
  };
  for (auto& c : cases) {
    GroupRecord g = load_group_record(file("group.txt", c.text).c_str());
    EXPECT_EQ(g.count, c.count) << c.name;
    for (int i = 0; i < MAX_MEMBERS; i++) {
      if (i < c.count) continue;
      EXPECT_EQ(g.template_index[i], 0) << c.name << " member " << i << " was written";
      EXPECT_EQ(g.row[i], 0) << c.name;
    }
  }
  GroupRecord g = load_group_record(file("group.txt", "number    :1\ncount     :5\n" + five).c_str());
  EXPECT_EQ(g.template_index[4], 14);
  EXPECT_EQ(g.x[3], 60);
  EXPECT_EQ(g.y[4], 120);
  EXPECT_EQ(g.row[1], ROW_BACK);
  EXPECT_EQ(g.row[2], ROW_FRONT);
}

TEST_F(Readers, OutOfRangeValuesAreClampedWithOneWarningEach) {
  std::string path = file("group.txt", "number    :1\ncount     :9\n" + member(31, 1, 1, "AVANT") +
                                           member(-4, 2, 2, "AVANT") + member(30, 3, 3, "AVANT"));
  GroupRecord g = load_group_record(path.c_str());
  EXPECT_EQ(g.count, 5);
  EXPECT_EQ(g.template_index[0], 30);
  EXPECT_EQ(g.template_index[1], 0);
  EXPECT_EQ(g.template_index[2], 30);
  EXPECT_EQ(g.template_index[3], 0);  // short file: the missing members read as empty values
  EXPECT_EQ(g.x[4], 0);
  std::vector<std::string> expected = {path + " line 2: count 9 is outside 0..5, read as 5",
                                       path + " line 3: enemy kind 31 is outside 0..30, read as 30",
                                       path + " line 7: enemy kind -4 is outside 0..30, read as 0",
                                       path + ": ends after 14 lines where the format has 22"};
  EXPECT_EQ(problem_texts(), expected);
  for (const LoadProblem& p : load_problems) {
    EXPECT_EQ(p.kind, PROBLEM_DATA_VALUE) << p.text;
    EXPECT_EQ(p.path, path) << p.text;
  }
}

TEST_F(Readers, RowKeywords) {
  struct {
    const char* word;
    int row;
  } cases[] = {{"AVANT", ROW_FRONT}, {"BACK", ROW_BACK}, {"back", ROW_FRONT}, {"BACK ", ROW_FRONT}, {"", ROW_FRONT}};
  for (auto& c : cases) {
    GroupRecord g = load_group_record(file("g.txt", "n         :0\ncount     :1\n" + member(2, 5, 6, c.word)).c_str());
    EXPECT_EQ(g.row[0], c.row) << '"' << c.word << '"';
  }
  GroupRecord crlf =
      load_group_record(file("g.txt", "n         :0\r\ncount     :1\r\nenemy     :2\r\nx         :5\r\n"
                                      "y         :6\r\nrow       :BACK\r\n").c_str());
  EXPECT_EQ(crlf.row[0], ROW_BACK);
}

TEST_F(Readers, MissingDataFileIsReportedAndNotRead) {
  bool opened = true;
  EnemyRecord e = load_enemy_record((dir + "/none.txt").c_str(), &opened);
  EXPECT_FALSE(opened);
  EXPECT_EQ(e.hp, 0);
  EXPECT_EQ(kt::count_calls("load_image"), 0);
  GroupRecord g = load_group_record(dir.c_str(), &opened);  // a folder where a file should be
  EXPECT_FALSE(opened);
  EXPECT_EQ(g.count, 0);
  EXPECT_FALSE(load_player_stats((dir + "/none.txt").c_str()));
  EXPECT_EQ(problem_texts(), (std::vector<std::string>{"cannot read data file " + dir + "/none.txt (No such file or directory)",
                                                      "cannot read data file " + dir + " (a folder, not a file)"}));
  ASSERT_EQ(load_problems.size(), 2u);
  EXPECT_EQ(load_problems[0].kind, PROBLEM_DATA_FILE);
  EXPECT_EQ(load_problems[0].path, dir + "/none.txt");
  EXPECT_EQ(load_problems[1].kind, PROBLEM_DATA_FILE);
  EXPECT_EQ(load_problems[1].path, dir);
}

TEST_F(Readers, NumberParsing) {
  EXPECT_EQ(parse_int(" \t-12x"), -12);
  EXPECT_EQ(parse_int("+7"), 7);
  EXPECT_EQ(parse_int("- 7"), 0);
  EXPECT_EQ(parse_int("99999999999999999999"), 2147483647);
  EXPECT_EQ(parse_int("-99999999999999999999"), -2147483647 - 1);
  EXPECT_EQ(parse_real(".5"), 0.5);
  EXPECT_EQ(parse_real("3e"), 3);
  EXPECT_EQ(parse_real("2E+2x"), 200);
  EXPECT_EQ(parse_real("0x10"), 0);
  EXPECT_EQ(parse_real("nan"), 0);
  EXPECT_TRUE(parse_real("1e999") > 1e300);  // huge, but a number
}

// Reals are read without strtod: each must be strtod's value to the last bit, the sign of zero included,
// short numbers and long, the smallest doubles and those past them too.
TEST_F(Readers, RealsAreStrtodsToTheLastBit) {
  std::vector<std::string> texts = {"0", "-0", "-0.0", "0.1", "0.3", "1.1", "2.675", "0.000001", " \t1.5", "+4.35",
                                    "123456789012345", "1234567890123456", "0.123456789012345", "9007199254740993",
                                    "1e22", "1e23", "4.35e-22", "4.35e-23", "123456789012345e7", "0.0000000000000000000000001",
                                    "00000000000000000000012.5", "12.50000000000000000000", "3E+2", "7e-0",
                                    "4.9e-324", "2.4703282292062328e-324", "1e-400", "2.2250738585072011e-308",
                                    "1.7976931348623157e308", "123456789012345678901234567890e-10"};
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) { return (seed = seed * 1103515245 + 12345) / 65536 % n; };
  for (int i = 0; i < 20000; i++) {
    std::string t = next(2) ? "-" : "";
    for (unsigned d = next(18); d > 0; d--) t += char('0' + next(10));
    t += ".";
    for (unsigned d = next(18) + 1; d > 0; d--) t += char('0' + next(10));
    if (next(2)) t.append("e").append(std::to_string((int)next(60) - 30));
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const double quick = parse_real(t.c_str()), slow = std::strtod(t.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&quick, &slow, sizeof quick), 0) << t << ": " << quick << " against " << slow;
  }
}

}  // namespace
