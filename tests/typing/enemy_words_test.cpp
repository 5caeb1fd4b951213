// Words on the enemies: the ring holds the spelling being followed, another accepted spelling strikes
// and re-spells it, a wrong letter misses, a finished word strikes twice and the next one follows.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "typing/enemy_words.h"
#include "typing/word_list.h"
#include "typing_fixture.h"

namespace {

constexpr int SND_WORD = 505;

class EnemyWordsTest : public TypingTest {
 public:
  void SetUp() override {
    TypingTest::SetUp();
    reset_enemy_words_state();
    snd_word = SND_WORD;
    word_list = {{"ちず", "地図", 1, 1}};
    stage = STAGE_WORDS_FIRST;
    place_enemy(0, 100, 100, ROW_FRONT, 100, 0);
    for (int s = 1; s < 5; s++) enemy_slots[s].state = SLOT_GONE;
    setup_rings();
  }
  void TearDown() override {
    word_list.clear();
    reset_enemy_words_state();
    TypingTest::TearDown();
  }
  // The ring's letters from the target on, in the order they come up.
  static std::string ring_text() {
    std::string s;
    for (int k = 0; k < 8; k++) s += (char)('a' + ring_letters[0][ring_target_position[(ring_step[0] + k) % 8]].letter);
    return s;
  }
  // Presses the letter, then lets the ring finish its turn.
  static void type(char c) {
    frame_with({letter_key_code[c - 'a']});
    for (int f = 0; f < 4; f++) frame_with({});
  }
};

TEST_F(EnemyWordsTest, RingFollowsTheSpellingTypedAndAFinishedWordStrikesTwice) {
  EXPECT_EQ(enemy_words[0].text, "ちず");
  EXPECT_EQ(ring_text(), "chizuchi") << "the shown spelling, then the next word's";
  normal_mode = 0;
  EXPECT_EQ(guide_letter(), 'c' - 'a');

  strict_rule = true;
  type('t');  // ち as ti: not the target, but a spelling the input methods accept
  EXPECT_EQ(enemy_slots[0].hp, 90);
  EXPECT_EQ(player_sp, 51) << "a strike, not a miss under the strict rule";
  EXPECT_EQ(ring_text(), "izuchizu") << "re-spelled after the player";
  EXPECT_EQ(guide_letter(), 'i' - 'a') << "the practice keyboard follows too";

  type('a');  // fits no spelling: a miss
  EXPECT_EQ(enemy_slots[0].hp, 90);
  EXPECT_EQ(player_sp, 50);
  EXPECT_EQ(ring_text(), "izuchizu");

  type('i');
  type('z');
  EXPECT_EQ(enemy_words[0].kana_done, 1);
  kt::clear_calls();
  type('u');
  EXPECT_EQ(enemy_slots[0].hp, 50) << "10 + 10 + 10, then the last letter's 20";
  EXPECT_EQ(words_finished, 1);
  EXPECT_EQ(enemy_words[0].flash, WORD_FLASH_FRAMES);
  EXPECT_EQ(enemy_words[0].flash_text, "地図");
  EXPECT_EQ(enemy_words[0].kana_done, 0) << "the next word has begun";
  EXPECT_EQ(ring_text(), "chizuchi");
  bool word_sound = false;
  for (const auto& c : kt::calls_of("play_sound")) word_sound = word_sound || c.v[0] == SND_WORD;
  EXPECT_TRUE(word_sound);
}

TEST_F(EnemyWordsTest, TheBossWaveDrawsTheLongestThirdAndOtherStagesKeepRandomLetters) {
  word_list = {{"きた", "", 1, 1}, {"しゅくだい", "", 1, 2}, {"おに", "", 1, 3}, {"ちず", "", 2, 4}};
  waves_won = 4;
  for (int k = 0; k < 50; k++) EXPECT_EQ(word_list[draw_stage_word()].kana, "しゅくだい");
  waves_won = 0;
  bool other = false;
  for (int k = 0; k < 50; k++) other = other || word_list[draw_stage_word()].kana != "しゅくだい";
  EXPECT_TRUE(other);

  const struct {
    int stage;
    int level;
  } cases[] = {{1, 0}, {4, 0}, {5, 0}, {STAGE_WORDS_FIRST, 1}, {STAGE_WORDS_FIRST + 1, 2}, {STAGE_WORDS_FIRST + 2, 0}};
  for (const auto& c : cases) {
    stage = c.stage;
    EXPECT_EQ(word_level(), c.level) << "stage " << c.stage << " (no level-3 word: letters instead)";
  }
}

// Each level draws from its share of the words by length, the boss wave from the longest third of
// that share: ten words of 1 to 10 letters.
TEST_F(EnemyWordsTest, EachLevelDrawsItsShareOfTheWordsByLength) {
  word_list.clear();
  for (const char* kana : {"かきくけこ", "え", "かきくい", "か", "かきい", "かい", "かきくけい", "かき", "かきく", "かきくけ"})
    word_list.push_back({kana, "", 1, 1});
  struct Case {
    int level;
    int shortest, longest;            // romaji letters of the words drawn, waves 1-4
    int boss_shortest, boss_longest;  // and the fifth
  };
  const Case cases[] = {{DIFFICULTY_EASY, 1, 6, 5, 6},
                        {DIFFICULTY_NORMAL, 1, 10, 8, 10},
                        {DIFFICULTY_HARD, 3, 10, 9, 10},
                        {DIFFICULTY_MASTER, 6, 10, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(difficulty_code(c.level));
    run_level = c.level;
    for (int boss = 0; boss < 2; boss++) {
      waves_won = boss ? 4 : 0;
      int low = 99, high = 0;
      for (int k = 0; k < 300; k++) {
        RomajiWord r;
        ASSERT_TRUE(romaji_begin(r, word_list[draw_stage_word()].kana));
        low = std::min(low, (int)r.shown.size());
        high = std::max(high, (int)r.shown.size());
      }
      EXPECT_EQ(low, boss ? c.boss_shortest : c.shortest);
      EXPECT_EQ(high, boss ? c.boss_longest : c.longest);
    }
  }
}

// On hard and master a key that strikes nothing spoils the keys typed after it in its frame (else
// pressing every key at once would type every word); the ones typed before it strike.
TEST_F(EnemyWordsTest, OnHardAndMasterAMissSpoilsTheKeysAfterItInItsFrame) {
  struct Case {
    int level;
    std::initializer_list<int> keys;  // typed in this order in one frame
    double hp_after;
  };
  const Case cases[] = {{DIFFICULTY_NORMAL, {KEY_A, KEY_C}, 90}, {DIFFICULTY_EASY, {KEY_A, KEY_C}, 90},
                        {DIFFICULTY_HARD, {KEY_A, KEY_C}, 100},  {DIFFICULTY_MASTER, {KEY_A, KEY_C}, 100},
                        {DIFFICULTY_HARD, {KEY_C, KEY_M}, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(difficulty_code(c.level));
    run_level = c.level;
    reset_keyboard_state();
    enemy_slots[0].hp = 100;
    restart_enemy_word(0);
    word_lock = -1;
    start_run_tally();
    frame_with(c.keys);
    EXPECT_EQ(enemy_slots[0].hp, c.hp_after);
    EXPECT_EQ(run_tally.misses, c.hp_after == 100 ? 2 : 1);
    for (int f = 0; f < 4; f++) frame_with({});
  }
}

}  // namespace
