// The autoplayer: its setting, its rhythm, what it presses in each phase, and its own randomness.
#include "shell/autoplay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "battle/battle_flow.h"
#include "combatants/fighter.h"
#include "game_support/game_harness.h"
#include "shell/autoplay_human.h"
#include "typing/typing_fixture.h"

namespace {

class AutoplayTest : public TypingTest {
 protected:
  void SetUp() override {
    TypingTest::SetUp();
    reset_autoplay_state();
    reset_battle_flow_state();
    player_sp = 0;
    player_max_sp = 1000000;
  }
  // One frame as the frame loop runs it: the snapshot, the autoplayer's keys, the tracker, then
  // the typing part of the fight. Returns the keys that went down in this frame.
  std::vector<int> step() {
    char snap[256] = {};
    autoplay_keys(snap);
    update_key_tracker(snap);
    std::vector<int> pressed;
    for (int c = 0; c < 256; c++)
      if (key_hold[c] == 1) pressed.push_back(c);
    if (scene == 2 && battle_phase == 3) typing_frame();
    frame++;
    return pressed;
  }
  // A front enemy that never falls, so there is always something to type.
  void endless_enemy() {
    place_enemy(0, 100, 100, ROW_FRONT, 1e12);
    for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
    setup_rings();
  }
  long frame = 0;
};

bool is_letter_key(int code) {
  for (const LetterKey& k : letter_key_table)
    if (k.key_code == code) return true;
  return false;
}

TEST_F(AutoplayTest, SettingIsParsedStrictly) {
  struct Case {
    const char* text;
    bool ok;
    double kps = 0, acc = 0;
    bool sword = false;
    int style = AUTOPLAY_EVEN;
    const char* weak = "";  // letters with their own accuracy
    double weak_acc = 0;
  };
  const Case cases[] = {
      {"4", true, 4, 1.0, true},
      {"3:0.95:human:weak=QZX:0.6", true, 3, 0.95, true, AUTOPLAY_HUMAN, "QZX", 0.6},
      {"3:0.9:weak=qz:0:nosword", true, 3, 0.9, false, AUTOPLAY_EVEN, "QZ", 0},
      {"3:0.9:weak=A:0.5:weak=B:0.5", true, 3, 0.9, true, AUTOPLAY_EVEN, "AB", 0.5},
      {"3:0.9:weak=QZX", false}, {"3:0.9:weak=:0.5", false}, {"3:0.9:weak=Q1:0.5", false},
      {"3:0.9:weak=QQ:0.5", false}, {"3:0.9:weak=Q:0.5:weak=Q:0.6", false}, {"3:0.9:weak=Q:1.5", false},
      {"3:weak=Q:0.5", false}, {"3:0.9:weak=Q:0.5:0.5", false},
      {"0.3", true, 0.3, 1.0, true},
      {"2:0.9", true, 2, 0.9, true},
      {"4:1:nosword", true, 4, 1.0, false},
      {"60:0", true, 60, 0.0, true},
      {"2:0.8:human", true, 2, 0.8, true, AUTOPLAY_HUMAN},
      {"2:0.8:nosword:human", true, 2, 0.8, false, AUTOPLAY_HUMAN},
      {"7.5:1:mash", true, 7.5, 1.0, true, AUTOPLAY_MASH},
      {"", false}, {"0", false}, {"-2", false}, {"61", false}, {"x", false}, {"4x", false},
      {"4:", false}, {"4:1.5", false}, {"4:-0.1", false}, {"4:1:sword", false},
      {"4:1:nosword:1", false}, {"4::nosword", false}, {"nan", false}, {"inf", false},
      {"4:1:human:human", false}, {"4:1:human:mash", false}, {"4:1:nosword:nosword", false},
      {"4:human", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    reset_autoplay_state();
    EXPECT_EQ(autoplay_configure(c.text), c.ok);
    EXPECT_EQ(autoplayer.on, c.ok);
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(autoplayer.kps, c.kps);
    EXPECT_DOUBLE_EQ(autoplayer.accuracy, c.acc);
    EXPECT_EQ(autoplayer.sword, c.sword);
    EXPECT_EQ(autoplayer.style, c.style);
    for (int l = 0; l < 26; l++)
      EXPECT_DOUBLE_EQ(autoplayer.letter_accuracy[l], std::string(c.weak).find('A' + l) != std::string::npos ? c.weak_acc : c.acc)
          << (char)('A' + l);
  }
}

TEST_F(AutoplayTest, OffAddsNoKeys) {
  endless_enemy();
  for (int f = 0; f < 300; f++) EXPECT_TRUE(step().empty());
}

TEST_F(AutoplayTest, PressesAreEvenlySpacedAndHeldLikeAPerson) {
  struct Case {
    const char* setting;
    int presses_in_600;
    int min_gap, max_gap;
  };
  const Case cases[] = {{"4", 40, 15, 15}, {"7", 70, 8, 9}, {"0.5", 5, 120, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    reset_autoplay_state();
    reset_keyboard_state();
    ASSERT_TRUE(autoplay_configure(c.setting));
    endless_enemy();
    player_sp = 0;
    std::vector<long> press_frames;
    std::map<int, int> run;  // current down run per key
    for (int f = 0; f < 600; f++) {
      for (int code : step()) {
        EXPECT_TRUE(is_letter_key(code));
        press_frames.push_back(f);
      }
      for (int code = 0; code < 256; code++) {
        if (key_hold[code] > 0) {
          run[code] = key_hold[code];
        } else if (run.count(code)) {
          EXPECT_EQ(run[code], 4) << "each press is held four frames";
          run.erase(code);
        }
      }
    }
    EXPECT_EQ((int)press_frames.size(), c.presses_in_600);
    for (size_t k = 1; k < press_frames.size(); k++) {
      long gap = press_frames[k] - press_frames[k - 1];
      EXPECT_GE(gap, c.min_gap);
      EXPECT_LE(gap, c.max_gap);
    }
    EXPECT_EQ(player_sp, c.presses_in_600) << "every press struck";
  }
}

TEST_F(AutoplayTest, SameLetterAgainWaitsForAFrameWithTheKeyUp) {
  // A ring of A's at 15 keys a second: a press every four frames, just as the ring gets ready.
  // Each A press needs the key up for a frame first, or the game would see one long press.
  ASSERT_TRUE(autoplay_configure("15"));
  endless_enemy();
  fill_ring(0, 0);
  int presses = 0, a_presses = 0;
  for (int f = 0; f < 40; f++) {
    for (int code : step()) {
      presses++;
      a_presses += code == KEY_A;
    }
  }
  EXPECT_EQ(presses, 10);
  EXPECT_GE(a_presses, 7) << "steps 0 to 6 all have A at the target";
  EXPECT_EQ(player_sp, 10) << "every press struck";
}

TEST_F(AutoplayTest, AccuracyMakesWrongPressesThatStrikeNobody) {
  struct Case {
    const char* setting;
    double lo, hi;  // share of presses that struck
  };
  const Case cases[] = {{"30:0.5:nosword", 0.42, 0.58}, {"30:0:nosword", 0, 0}, {"30:1:nosword", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    reset_autoplay_state();
    reset_keyboard_state();
    ASSERT_TRUE(autoplay_configure(c.setting));
    place_enemy(0, 100, 100, ROW_FRONT, 1e12);
    place_enemy(1, 100, 200, ROW_FRONT, 1e12);
    place_enemy(2, 100, 300, ROW_BACK, 1e12);
    enemy_slots[3].state = enemy_slots[4].state = -1;
    setup_rings();
    int presses = 0, hits = 0;
    for (int f = 0; f < 2400; f++) {
      std::vector<int> targets;
      for (int s = 0; s < 2; s++) targets.push_back(letter_key_table[ring_target_letter(s)].key_code);
      int sp_before = player_sp;
      for (int code : step()) {
        presses++;
        bool right = std::find(targets.begin(), targets.end(), code) != targets.end();
        // A wrong key is no front target; a right one strikes.
        EXPECT_EQ(player_sp > sp_before, right);
        hits += right;
      }
    }
    ASSERT_GT(presses, 500);
    double share = (double)hits / presses;
    EXPECT_GE(share, c.lo);
    EXPECT_LE(share, c.hi);
  }
}

// A typist with weak letters: their own accuracy on those, the general one on the rest, in both rhythms.
TEST_F(AutoplayTest, WeakLettersAreMissedAtTheirOwnRate) {
  struct Case {
    const char* setting;
    int letter;     // every ring letter
    double lo, hi;  // share of presses that struck
  };
  const Case cases[] = {
      {"30:1:nosword:weak=GQ:0.5", 6, 0.42, 0.58},  {"30:1:nosword:weak=GQ:0.5", 5, 1, 1},
      {"6:1:nosword:human:weak=G:0.3", 6, 0.2, 0.4}, {"6:0.9:nosword:human:weak=G:0.3", 5, 0.85, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting + std::string(" on ") + (char)('A' + c.letter));
    reset_autoplay_state();
    reset_keyboard_state();
    ASSERT_TRUE(autoplay_configure(c.setting));
    endless_enemy();
    int presses = 0, hits = 0;
    for (int f = 0; f < 60 * 200; f++) {
      fill_ring(0, c.letter);
      for (int code : step()) {
        presses++;
        hits += code == letter_key_table[c.letter].key_code;
      }
    }
    ASSERT_GT(presses, 500);
    EXPECT_GE((double)hits / presses, c.lo);
    EXPECT_LE((double)hits / presses, c.hi);
  }
}

TEST_F(AutoplayTest, LeavesTheGamesRandomSequenceAlone) {
  // Only wrong presses: the game draws nothing, so its next number is the seed's first.
  ASSERT_TRUE(autoplay_configure("30:0:nosword"));
  endless_enemy();
  reseed();
  for (int f = 0; f < 600; f++) step();
  EXPECT_GT(autoplayer.frame, 0);
  const int next = random_upto(1000000);
  EXPECT_EQ(next, seeded_draws({1000000})[0]);
}

TEST_F(AutoplayTest, ConfirmsBattleScreensAndLeavesTheTitleAlone) {
  struct Case {
    int scene, phase, cursor;
    int key;  // the key it presses, 0 for none
  };
  const Case cases[] = {
      {1, 3, 0, 0},          {2, 1, 0, 0},         {2, 2, 0, KEY_SPACE},
      {2, 2, 1, KEY_UP},     {2, 4, 0, KEY_SPACE}, {2, 5, 0, KEY_DOWN},
      {2, 5, 1, KEY_SPACE},  // a lost run goes to the title, not into the wave again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << "/" << c.phase << "/" << c.cursor);
    reset_autoplay_state();
    reset_keyboard_state();
    ASSERT_TRUE(autoplay_configure("4"));
    scene = c.scene;
    battle_phase = c.phase;
    prebattle_cursor = defeat_cursor = c.cursor;
    std::vector<int> pressed;
    for (int f = 0; f < 30; f++)
      for (int code : step()) pressed.push_back(code);
    if (c.key == 0) {
      EXPECT_TRUE(pressed.empty());
    } else {
      ASSERT_FALSE(pressed.empty());
      EXPECT_EQ(pressed[0], c.key);
    }
  }
}

TEST_F(AutoplayTest, ReleasesTheSwordAtHundredSpUnlessTold) {
  for (const char* setting : {"4", "4:1:nosword"}) {
    SCOPED_TRACE(setting);
    reset_autoplay_state();
    reset_keyboard_state();
    ASSERT_TRUE(autoplay_configure(setting));
    endless_enemy();
    player_sp = 100;
    bool space = false;
    for (int f = 0; f < 60; f++)
      for (int code : step()) space |= code == KEY_SPACE;
    EXPECT_EQ(space, std::string(setting) == "4");
  }
}

// The human typist: gaps that scatter around the rate, longer reaches off the home row, and slips
// that mostly land beside the right key.
TEST_F(AutoplayTest, HumanGapsScatterAroundTheRateAndStretchOffTheHomeRow) {
  struct Case {
    int letter;
    double cost;
  };
  for (const Case& c : {Case{0, 1.0}, Case{16, HUMAN_TOP_ROW_COST}, Case{25, HUMAN_BOTTOM_ROW_COST}}) {
    SCOPED_TRACE(c.letter);
    reset_autoplay_state();
    reset_keyboard_state();
    ASSERT_TRUE(autoplay_configure("4:1:nosword:human"));
    endless_enemy();
    std::vector<long> presses;
    for (int f = 0; f < 60 * 600; f++) {
      fill_ring(0, c.letter);  // strikes refill the ring from the stage's pool: keep the one letter
      if (!step().empty()) presses.push_back(f);
    }
    ASSERT_GT(presses.size(), 1000u);
    double sum = 0, sum2 = 0;
    const size_t n = presses.size() - 1;
    for (size_t k = 1; k < presses.size(); k++) {
      const double gap = presses[k] - presses[k - 1];
      sum += gap;
      sum2 += gap * gap;
    }
    const double mean = sum / n, spread = std::sqrt(sum2 / n - mean * mean) / mean;
    // A key needs its ring at rest (four frames) and a frame up before it goes down again, and the
    // gaps are whole frames, so the mean comes out a little above 15 times the row's cost.
    EXPECT_NEAR(mean, 15 * c.cost, 1.5 * c.cost);
    EXPECT_GT(spread, 0.25) << "not an even beat";
    EXPECT_LT(spread, 0.55);
  }
}

TEST_F(AutoplayTest, HumanSlipsMostlyLandBesideTheRightKey) {
  ASSERT_TRUE(autoplay_configure("6:0.5:nosword:human"));
  endless_enemy();
  const std::string beside = "FHTYVB";  // the keys touching G
  int slips = 0, near = 0;
  for (int f = 0; f < 60 * 300; f++) {
    fill_ring(0, 6);
    for (int code : step()) {
      if (code == letter_key_table[6].key_code) continue;  // G itself
      slips++;
      for (char ch : beside) near += code == letter_key_table[ch - 'A'].key_code;
    }
  }
  ASSERT_GT(slips, 300);
  EXPECT_NEAR((double)near / slips, HUMAN_NEIGHBOUR_SLIPS, 0.06);
}

TEST_F(AutoplayTest, MasherPressesTheWholePoolOnTheBeat) {
  ASSERT_TRUE(autoplay_configure("6:1:nosword:mash"));
  endless_enemy();
  stage = 1;
  std::vector<std::pair<long, size_t>> beats;
  for (int f = 0; f < 120; f++) {
    const std::vector<int> down = step();
    if (!down.empty()) beats.push_back({f, down.size()});
  }
  ASSERT_EQ(beats.size(), 12u);
  for (size_t k = 0; k < beats.size(); k++) {
    EXPECT_EQ(beats[k].second, 9u) << "A S D F G H J K L at once";
    if (k > 0) {
      EXPECT_EQ(beats[k].first - beats[k - 1].first, 10);
    }
  }
}

}  // namespace

static std::string source_file(const std::string& name) {
  std::ifstream in(std::string(KT_SOURCE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README, the man page and --help name the same words, and the autoplayer takes each of them.
TEST(AutoplayWords, EveryDocumentNamesTheWordsTheAutoplayerTakes) {
  const std::string readme = source_file("README.md");
  const std::string man = source_file("dist/kentouki.6");
  const kt::ProgramRun help = kt::run_program({"--help"});
  ASSERT_EQ(help.code, 0);
  // Each document's part about --autoplay: README's table row, the man page's entry, the help's lines.
  auto part = [](const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = text.find(start);
    EXPECT_NE(from, std::string::npos) << start;
    return from == std::string::npos ? std::string() : text.substr(from, text.find(end, from + 1) - from);
  };
  const std::string readme_row = part(readme, "| `--autoplay", "\n");
  const std::string man_entry = part(man, "\\-\\-autoplay", ".TP");
  const std::string help_lines = part(help.out, "--autoplay", "\n  --");
  std::set<std::string> words;
  for (size_t at = readme_row.find('`', readme_row.find("words")); at != std::string::npos;) {
    const size_t close = readme_row.find('`', at + 1);
    if (close == std::string::npos) break;
    const std::string word = readme_row.substr(at + 1, close - at - 1);
    if (word.rfind("--", 0) != 0) words.insert(word);  // not an example command
    at = readme_row.find('`', close + 1);
  }
  // A word with a value is set in the man page as ".BI weak= LETTERS : ACC".
  auto man_word = [](std::string line) {
    std::erase(line, ' ');
    return line;
  };
  std::set<std::string> man_words;
  for (const char* mark : {"\n.B ", "\n.BI "})
    for (size_t at = man_entry.find(mark); at != std::string::npos; at = man_entry.find(mark, at + 1)) {
      const size_t from = at + std::string(mark).size();
      man_words.insert(man_word(man_entry.substr(from, man_entry.find('\n', from) - from)));
    }
  words.insert(man_words.begin(), man_words.end());
  EXPECT_EQ(words, (std::set<std::string>{"nosword", "human", "mash", "whole", "weak=LETTERS:ACC"}));
  for (const std::string& w : words) {
    SCOPED_TRACE(w);
    EXPECT_NE(readme_row.find("`" + w + "`"), std::string::npos) << "README";
    EXPECT_TRUE(man_words.count(w)) << "man page";
    EXPECT_NE(help_lines.find(w), std::string::npos) << "--help";
    std::string example = w;
    if (const size_t eq = example.find('='); eq != std::string::npos) example = example.substr(0, eq) + "=QZ:0.5";
    reset_autoplay_state();
    EXPECT_TRUE(autoplay_configure("4:1:" + example)) << example;
  }
  reset_autoplay_state();
}
