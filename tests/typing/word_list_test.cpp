// The word file: our list spells, fits the game's font and has every level; each kind of fault in a
// file is named with its line and the line left out.
#include <algorithm>
#include <string>
#include <vector>

#include "assets/data_files.h"
#include "support/harness.h"
#include "typing/word_list.h"

namespace {

std::vector<std::string> problem_texts() {
  std::vector<std::string> texts;
  for (const LoadProblem& p : load_problems) texts.push_back(p.text);
  return texts;
}

TEST(WordList, OurListSpellsFitsTheFontAndHasEveryLevel) {
  ASSERT_TRUE(kt::start_platform(1));
  reset_data_state();
  std::string path = std::string(KT_SOURCE_DIR) + "/data/word_data/words.txt";
  ASSERT_TRUE(load_word_list(path.c_str()));
  EXPECT_EQ(problem_texts(), std::vector<std::string>());
  EXPECT_GE(word_list.size(), 400u);
  int per_level[WORD_LEVELS] = {};
  for (const WordRecord& w : word_list) {
    per_level[w.level - 1]++;
    EXPECT_EQ(platform_missing_glyphs(w.kana + w.kanji), "") << "line " << w.line;
  }
  for (int count : per_level) EXPECT_GE(count, 100);
  EXPECT_EQ(platform_missing_glyphs("刀\xF0\x9F\x97\xA1"), "\xF0\x9F\x97\xA1");  // the check itself sees a gap
  kt::stop_platform();
}

TEST(WordList, NamesEachFaultWithItsLineAndKeepsTheGoodWords) {
  std::string path = kt::make_temp_dir() + "/words.txt";
  kt::write_file(path,
                 "\xEF\xBB\xBF# a comment\n"
                 "1 かたな 刀\r\n"
                 "\n"
                 "1 らーめん 拉麺\n"
                 "2 こゝろ 心\n"
                 "1 katana\n"
                 "x きつね\n"
                 "9 おに 鬼\n"
                 "1 かたな 刀\n"
                 "1\n"
                 "1 さくら 桜 花\n"
                 "3 あいうえおかきくけこさしすせそたち\n"
                 "  2\tかっぱ 河童");
  reset_data_state();
  ASSERT_TRUE(load_word_list(path.c_str()));
  std::string at = path + " line ";
  EXPECT_EQ(problem_texts(), (std::vector<std::string>{
                                 at + "4: \"らーめん\": ー cannot be typed in romaji",
                                 at + "5: \"こゝろ\": ゝ cannot be typed in romaji",
                                 at + "6: \"katana\": k cannot be typed in romaji",
                                 at + "7: \"x\" is not a level (a whole number)",
                                 at + "8: level 9 is outside 1..3, read as 3",
                                 at + "9: \"かたな\" is already on line 2",
                                 at + "10: \"1\" is not a level, a word in kana and an optional kanji form",
                                 at + "11: \"1 さくら 桜 花\" is not a level, a word in kana and an optional kanji form",
                                 at + "12: \"あいうえおかきくけこさしすせそたち\" is longer than 16 kana",
                             }));
  std::vector<std::string> kept;
  for (const WordRecord& w : word_list)
    kept.push_back(std::to_string(w.level) + " " + w.kana + " " + w.kanji + " " + std::to_string(w.line));
  EXPECT_EQ(kept, (std::vector<std::string>{"1 かたな 刀 2", "3 おに 鬼 8", "2 かっぱ 河童 13"}));
}

// 80,000 copies of one word: twenty lines name the first faults, one more counts the rest.
TEST(WordList, OneFilesFaultsAreListedTwentyAndCounted) {
  std::string path = kt::make_temp_dir() + "/words.txt";
  std::string text = "1 かたな\n2 かっぱ\n3 おに\n";
  for (int i = 0; i < 80000; i++) text += "1 かたな\n";
  kt::write_file(path, text);
  reset_data_state();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(load_word_list(path.c_str()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 21) << err.substr(0, 2000);
  ASSERT_EQ(load_problems.size(), 21u);
  EXPECT_EQ(load_problems[19].text, path + " line 23: \"かたな\" is already on line 1");
  EXPECT_EQ(load_problems[20].text, path + ": 79980 more problems not listed");
  EXPECT_EQ(word_list.size(), 3u);
}

TEST(WordList, AMissingFileOrAMissingLevelIsSaid) {
  std::string dir = kt::make_temp_dir();
  reset_data_state();
  EXPECT_FALSE(load_word_list((dir + "/none.txt").c_str()));
  ASSERT_EQ(load_problems.size(), 1u);
  EXPECT_EQ(load_problems[0].kind, PROBLEM_DATA_FILE);

  kt::write_file(dir + "/words.txt", "2 かっぱ\n");
  reset_data_state();
  EXPECT_TRUE(load_word_list((dir + "/words.txt").c_str()));
  EXPECT_EQ(problem_texts(), (std::vector<std::string>{dir + "/words.txt: no words of level 1",
                                                      dir + "/words.txt: no words of level 3"}));
}

}  // namespace
