// The word stages count truly: a typist who types every word whole and right is never charged a miss,
// on the panel or in the profile, at a calm or a fast rate; one who slips is charged each slip against
// the next letter of the word being typed.
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/battle_flow.h"
#include "combatants/wave.h"
#include "game_support/game_harness.h"
#include "shared/run_state.h"
#include "shell/autoplay.h"
#include "support/sql_text.h"
#include "title/title.h"
#include "platform/control.h"
#include "shell/key_script.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"
#include "typing/romaji.h"
#include "typing/typing_stats.h"

namespace {

const char* const word_stages[] = {"words1", "words2", "words3"};

long field(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? -1 : std::atol(text.c_str() + at + key.size());
}

class WordTruth : public ::testing::TestWithParam<int> {};

TEST_P(WordTruth, WholeWordsTypedRightAreNeverMisses) {
  const int s = GetParam();
  const std::string dir = kt::make_temp_dir();
  setenv("XDG_DATA_HOME", (dir + "/data_home").c_str(), 1);
  for (const char* rate : {"4", "12"}) {
    {
      const std::string profile = dir + "/" + word_stages[s] + "_" + rate + ".sqlite3";
      for (int seed = 1; seed <= 10; seed++) {
        SCOPED_TRACE(std::string(word_stages[s]) + " at " + rate + " keys/s, seed " + std::to_string(seed));
        const kt::ProgramRun r =
            kt::run_program({"--headless", "--no-draw", "--seed", std::to_string(seed), "--stage",
                             word_stages[s], "--autoplay", std::string(rate) + ":1.0:human:whole", "--frames",
                             "15000", "--profile", profile});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_GT(field(r.out, " presses="), 0) << r.out;
        EXPECT_EQ(field(r.out, " misses="), 0) << r.out;
      }
      // Every press stored struck, every wave and run at 100 %, and the words finished counted.
      EXPECT_EQ(sql_text(profile, "SELECT COUNT(*) > 0, SUM(struck = 0), SUM(asked <> pressed) FROM presses"),
                "1|0|0\n");
      EXPECT_EQ(sql_text(profile,
                         "SELECT SUM(misses), SUM(strikes = presses) = COUNT(*), SUM(words) > 0 FROM runs"),
                "0|1|1\n");
      EXPECT_EQ(sql_text(profile, "SELECT SUM(misses), SUM(words) FROM waves"),
                sql_text(profile, "SELECT 0, SUM(words) FROM runs"));
    }
  }
  unsetenv("XDG_DATA_HOME");
}

// A slip is charged to the word being typed: the letter asked is one its spelling goes on with (the
// one shown), and the letter pressed is one none of its spellings takes. Without a word begun, the
// letter asked begins one of the words up.
TEST_P(WordTruth, ASlipIsAskedAgainstTheLockedWordsNextLetter) {
  const int s = GetParam();
  {
    for (unsigned seed = 1; seed <= 10; seed++) {
      SCOPED_TRACE(std::string(word_stages[s]) + ", seed " + std::to_string(seed));
      ASSERT_TRUE(kt::start_game(seed));
      ASSERT_TRUE(autoplay_configure("4:0.9:human:whole"));
      autoplay_seed(seed);
      kt::frame();  // the word list is read behind the first title
      start_stage(STAGE_WORDS_FIRST + s);
      size_t seen = 0;
      int misses = 0;
      for (int f = 0; f < 15000 && scene == SCENE_BATTLE && battle_phase != PHASE_DEFEAT; f++) {
        kt::frame();
        if (wave_presses.size() < seen) seen = 0;  // a new wave's record
        for (; seen < wave_presses.size(); seen++) {
          const TypedPress& p = wave_presses[seen];
          if (p.struck) continue;
          misses++;
          const char asked = (char)('a' + p.asked), pressed = (char)('a' + p.pressed);
          ASSERT_GE(p.asked, 0);
          if (word_lock < 0) {
            bool begins = false;
            for (const EnemyWord& w : enemy_words)
              begins = begins || (!w.text.empty() && w.typing.shown[0] == asked);
            EXPECT_TRUE(begins) << "asked " << asked;
            continue;
          }
          const EnemyWord& w = enemy_words[word_lock];
          const std::string next = romaji_next_letters(w.typing);
          EXPECT_EQ(asked, w.typing.shown[0]) << w.text << " typed " << w.typed;
          EXPECT_NE(next.find(asked), std::string::npos) << w.text << " typed " << w.typed;
          EXPECT_EQ(next.find(pressed), std::string::npos)
              << w.text << " typed " << w.typed << " then " << pressed;
          EXPECT_EQ(p.kana, enemy_word_kana_now(word_lock));
        }
      }
      EXPECT_GT(misses, 0) << "a typist at 90 % slips";
      kt::stop_game();
    }
  }
}

// A words1 fight under way with every front enemy on `word`, and the frame a key script's line 0 is at.
int fight_on(const char* word) {
  kt::frame();
  start_stage(STAGE_WORDS_FIRST);
  std::string error;
  EXPECT_TRUE(parse_key_script(std::to_string(platform_frame() + 200) + " +SPACE\n", "start", error)) << error;
  for (int f = 0; f < 600 && battle_phase != PHASE_FIGHT; f++) kt::frame();
  kt::frames(5);
  for (int i = 0; i < 5; i++) {
    if (ring_state[i] == RING_NONE || enemy_slots[i].row != ROW_FRONT) continue;
    enemy_words[i].text = word;
    restart_enemy_word(i);
  }
  return platform_frame();
}

// Keys a script types: the apostrophe after n, the hw- spelling, two letters in one frame, a letter
// one frame after the strike before it (the ring still turning). Each line is "FRAME KEY", FRAME
// counted from the script's start; every key goes down in its frame and up two frames later.
TEST(WordKeys, ScriptedKeysStrikeAtAnySpeed) {
  const struct {
    const char* word;
    const char* keys;
  } cases[] = {
      {"てんぐ", "0 T 8 E 16 N 24 APOSTROPHE 32 G 40 U"},
      {"かっせん", "0 K 8 A 16 S 24 S 32 E 40 N 48 APOSTROPHE"},
      {"ファン", "0 H 8 W 16 A 24 N 32 N"},
      {"そら", "0 S 1 O 2 R 3 A"},        // each a frame after the strike before it
      {"そら", "0 S 6 O 6 R 12 A"},       // O then R in the same frame
      {"きつね", "0 K 0 I 9 T 9 S 9 U 20 N 20 E"},  // three letters in one frame
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + ": " + c.keys);
    ASSERT_TRUE(kt::start_game(3));
    const int at = fight_on(c.word);
    std::string script, frame_text, key;
    int letters = 0;  // the apostrophe is no letter of the figures
    for (const char* p = c.keys; *p;) {
      while (*p == ' ') p++;
      frame_text.clear(), key.clear();
      while (*p && *p != ' ') frame_text += *p++;
      while (*p == ' ') p++;
      while (*p && *p != ' ') key += *p++;
      const int f = at + 1 + std::atoi(frame_text.c_str());
      script += std::to_string(f) + " +" + key + "\n" + std::to_string(f + 2) + " -" + key + "\n";
      if (key != "APOSTROPHE") letters++;
    }
    std::string error;
    ASSERT_TRUE(parse_key_script(script, "word", error)) << error;
    const int words_before = words_finished, presses_before = wave_tally.presses;
    kt::frames(60);
    EXPECT_EQ(words_finished, words_before + 1);
    EXPECT_EQ(wave_tally.presses - presses_before, letters);
    EXPECT_EQ(wave_tally.misses, 0);
    EXPECT_EQ(word_lock, -1) << "a finished word lets go";
    kt::stop_game();
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, WordTruth, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(word_stages[i.param]);
                         });

}  // namespace
