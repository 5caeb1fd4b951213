// A word list of the player's own plays as a stage: only its words come, its runs are kept under its
// name, and its bad lines are told once each, by file and line, the rest kept.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game_support/game_harness.h"
#include "support/sql_text.h"

namespace {

std::string write_list(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

TEST(OwnWords, AListOfThreeWordsPlaysAsAStage) {
  const std::string dir = kt::make_temp_dir();
  // Without a level, with one, with a comment and a line no romaji types.
  const std::string list = write_list(dir, "three.txt", "# animals\nいぬ 犬\n2 ねこ 猫\nうま\nxyz 馬\n");
  const std::string profile = dir + "/profile.sqlite3";
  const kt::ProgramRun r = kt::run_program({"--headless", "--no-draw", "--seed", "3", "--words", list, "--stage",
                                            "own", "--autoplay", "4:1.0:human:whole", "--frames", "6000",
                                            "--profile", profile});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(count_of(r.err, "three.txt line 5: "), 1) << r.err;
  EXPECT_EQ(count_of(r.err, "three.txt line "), 1) << r.err;
  EXPECT_EQ(sql_text(profile, "SELECT DISTINCT stage, word_list FROM runs"), "10|three\n");
  EXPECT_GT(std::stoi(sql_text(profile, "SELECT SUM(words) FROM runs")), 3);
  // Every press stored was meant for a kana of the three words, and each word's kana came.
  const std::string kana = sql_text(profile, "SELECT DISTINCT kana FROM presses ORDER BY kana");
  std::set<std::string> seen;
  std::istringstream lines(kana);
  for (std::string k; std::getline(lines, k);) seen.insert(k);
  EXPECT_EQ(seen, (std::set<std::string>{"い", "う", "こ", "ぬ", "ね", "ま"})) << kana;
}

TEST(OwnWords, ProblemsAreCappedAndAListWithNoWordIsRefused) {
  const std::string dir = kt::make_temp_dir();
  std::string many = "いぬ\n";
  for (int i = 0; i < 25; i++) many += "q" + std::to_string(i) + "\n";
  const std::string list = write_list(dir, "many.txt", many);
  const kt::ProgramRun r = kt::run_program({"--headless", "--no-draw", "--words", list, "--stage", "own",
                                            "--frames", "5"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(count_of(r.err, "many.txt line "), 20) << r.err;
  EXPECT_EQ(count_of(r.err, "many.txt: 5 more problems"), 1) << r.err;

  const std::string none = write_list(dir, "none.txt", "abc\n\n# only a comment\n");
  const kt::ProgramRun refused = kt::run_program({"--headless", "--words", none, "--stage", "own", "--frames", "5"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(count_of(refused.err, "none.txt holds no word that can be typed"), 1) << refused.err;
  EXPECT_EQ(count_of(refused.err, "\n"), 2) << refused.err;  // its one problem, and the refusal
}

}  // namespace
