// Typing strike: who is struck by a key press, and what one strike does.
#include "typing_fixture.h"

namespace {

using StrikeTest = TypingTest;

// Three front enemies (slot 0 and 2 with target A, slot 1 with target F) and two gone slots.
void three_enemies() {
  TypingTest::place_enemy(0, 100, 100, ROW_FRONT, 50, 2);
  TypingTest::place_enemy(1, 100, 200, ROW_FRONT, 50, 2);
  TypingTest::place_enemy(2, 100, 300, ROW_FRONT, 50, 2);
  enemy_slots[3].state = -1;
  enemy_slots[4].state = -1;
  setup_rings();
  TypingTest::fill_ring(0, 0);
  TypingTest::fill_ring(1, 5);
  TypingTest::fill_ring(2, 0);
}

TEST(LetterKeyTable, HoldsTheScanCodesOfAToZ) {
  const int codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  for (int i = 0; i < 26; i++) {
    EXPECT_EQ(letter_key_table[i].letter, i);
    EXPECT_EQ(letter_key_table[i].key_code, codes[i]) << (char)('A' + i);
  }
}

TEST_F(StrikeTest, OneKeyStrikesEveryReadyFrontRingWithThatTarget) {
  classic_screens = true;  // the classic sound
  three_enemies();
  // Per strike: motion first, then the new letter.
  std::vector<int> d = seeded_draws({7, 8, 7, 8});
  const int pool[9] = {0, 18, 3, 5, 6, 7, 9, 10, 11};
  kt::clear_calls();
  frame_with({KEY_A});

  EXPECT_EQ(player_sp, 52);
  EXPECT_EQ(kt::calls_of("play_sound").size(), 2u);
  for (const auto& c : kt::calls_of("play_sound")) {
    EXPECT_EQ(c.v[0], SND_BOM);
    EXPECT_EQ(c.v[1], DX_PLAYTYPE_BACK);
  }
  for (int s : {0, 2}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(enemy_slots[s].hp, 42);
    EXPECT_EQ(enemy_slots[s].state, 2);
    EXPECT_EQ(hit_wobbles[s][9].active, 1);
    EXPECT_EQ(ring_state[s], 2);
    EXPECT_EQ(ring_step[s], 1);
    EXPECT_EQ(ring_letters[s][1].letter, pool[d[s == 0 ? 1 : 3]]) << "refill at position 1";
    EXPECT_EQ(ring_letters[s][0].letter, 0) << "the struck letter stays";
  }
  EXPECT_EQ(motion, 2 + d[2]) << "the last strike's motion stands";
  EXPECT_EQ(enemy_slots[1].hp, 50);
  EXPECT_EQ(ring_state[1], 1);
  EXPECT_EQ(ring_step[1], 0);
}

TEST_F(StrikeTest, HeldKeyStrikesOnceAndAKeyDuringTheTurnDoesNothing) {
  three_enemies();
  enemy_slots[1].state = -1;
  enemy_slots[2].state = -1;
  ring_state[1] = ring_state[2] = 0;
  // Held for eight frames: only the first frame counts, though the ring is ready again by frame 4.
  for (int f = 0; f < 8; f++) frame_with({KEY_A});
  EXPECT_EQ(player_sp, 51);
  EXPECT_EQ(ring_step[0], 1);

  frame_with({});
  frame_with({KEY_A});  // pressed afresh, ring ready: strikes
  EXPECT_EQ(ring_step[0], 2);
  frame_with({});
  frame_with({KEY_A});  // pressed again while the ring still turns: nothing
  EXPECT_EQ(ring_step[0], 2);
  EXPECT_EQ(player_sp, 52);
  frame_with({});       // the turn ends in this frame
  EXPECT_EQ(ring_state[0], 1);
  frame_with({KEY_A});  // the press in the turn is not remembered: a new one strikes
  EXPECT_EQ(ring_step[0], 3);
  EXPECT_EQ(player_sp, 53);
}

TEST_F(StrikeTest, WrongKeysAndUnfitSlotsAreNotStruck) {
  three_enemies();
  enemy_slots[2].row = ROW_BACK;   // target A, but waiting behind
  enemy_slots[1].state = 0;        // exploding; target A and ring still ready: state decides
  fill_ring(1, 0);
  place_enemy(3, 100, 400);        // target A, ring not ready
  fill_ring(3, 0);
  ring_state[3] = 0;
  reseed();
  frame_with({KEY_D, KEY_F});      // targets of nobody
  EXPECT_EQ(player_sp, 50);
  EXPECT_EQ(kt::count_calls("play_sound"), 0);
  const int next = random_upto(1000);
  EXPECT_EQ(next, seeded_draws({1000})[0]) << "no random draw";

  frame_with({KEY_A});
  EXPECT_EQ(player_sp, 51);        // slot 0 only
  EXPECT_EQ(ring_step[0], 1);
  EXPECT_EQ(ring_step[1], 0);
  EXPECT_EQ(ring_step[2], 0);
  EXPECT_EQ(ring_step[3], 0);
}

TEST_F(StrikeTest, DamageAndSoundWithAndWithoutTheSpecialSword) {
  struct Case {
    bool special;
    double attack, defence;
    double hp_after;
    int sound;
    bool classic = true;
  };
  const Case cases[] = {
      {false, 10, 3, 93, SND_BOM},
      {false, 10, 10, 100, SND_BOM},  // no damage, everything else happens
      {false, 4, 10, 100, SND_BOM},
      {true, 10, 30, 90, SND_LIGHTNING},
      {true, 10, 0, 90, SND_LIGHTNING},
      // Beyond --classic a strike is not the menu's click, nor its confirm under the sword.
      {false, 10, 3, 93, SND_STRIKE, false},
      {true, 10, 30, 90, SND_STRIKE_SWORD, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.special << " " << c.attack << " " << c.defence << " " << c.classic);
    classic_screens = c.classic;
    reset_fight_feel_state();
    reset_hit_reaction_state();
    reset_rings_state();
    reset_keyboard_state();
    player_sp = 10;
    player_max_sp = 300;
    player_attack = c.attack;
    special_active = c.special;
    place_enemy(0, 100, 100, ROW_FRONT, 100, c.defence);
    for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
    setup_rings();
    fill_ring(0, 0);
    kt::clear_calls();
    frame_with({KEY_A});
    EXPECT_DOUBLE_EQ(enemy_slots[0].hp, c.hp_after);
    auto sounds = kt::calls_of("play_sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].v[0], c.sound);
    EXPECT_EQ(player_sp, 11);
    EXPECT_EQ(hit_wobbles[0][0].active, 1);
    EXPECT_EQ(ring_state[0], 2);
    EXPECT_EQ(ring_step[0], 1);
    EXPECT_EQ(kt::count_calls("duck_music"), c.classic ? 0 : 1) << "the music gives way under a strike";
  }
}

// Strikes close together climb the strike's pitches, a little unevenly; a pause starts low again.
TEST_F(StrikeTest, AStreakOfStrikesRisesInPitchAndAPauseBringsItDown) {
  classic_screens = false;
  place_enemy(0, 100, 100, ROW_FRONT, 1e9);
  for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  // A fight frame's typing with the fight's own clock stepped after it.
  auto strike_heard = [](int idle_frames) {
    for (int f = 0; f < idle_frames; f++) frame_with({}), step_fight_feel();
    fill_ring(0, 0);
    ring_state[0] = RING_READY;
    kt::clear_calls();
    frame_with({KEY_A});
    step_fight_feel();
    return kt::calls_of("play_sound").at(0).v[0] - SND_STRIKE;
  };
  std::vector<int> heard;
  for (int k = 0; k < 24; k++) heard.push_back(strike_heard(1));
  EXPECT_LE(heard.front(), 2);
  EXPECT_GE(heard.back(), 5);
  EXPECT_LT(heard.back(), STRIKE_STEPS);
  const int first = heard[0] + heard[1] + heard[2] + heard[3], last = heard[20] + heard[21] + heard[22] + heard[23];
  EXPECT_GE(last - first, 4 * 3) << "three steps up over the streak";
  EXPECT_NE(heard[1], heard[2]) << "neighbouring strikes differ a little";
  EXPECT_LE(strike_heard(60), 2);
}

TEST_F(StrikeTest, SpFlashAndVoiceAtEveryHundredAndNothingAtTheMaximum) {
  struct Case {
    int sp_before, max_sp, sp_after;
    bool flash;
  };
  const Case cases[] = {
      {99, 300, 100, true}, {199, 300, 200, true}, {100, 300, 101, false},
      {150, 150, 150, false}, {299, 300, 300, true}, {300, 300, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sp_before);
    reset_keyboard_state();
    sp_flash_state = 1;
    player_sp = c.sp_before;
    player_max_sp = c.max_sp;
    place_enemy(0, 100, 100);
    for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
    setup_rings();
    fill_ring(0, 0);
    kt::clear_calls();
    frame_with({KEY_A});
    EXPECT_EQ(player_sp, c.sp_after);
    EXPECT_EQ(sp_flash_state, c.flash ? 2 : 1);
    auto sounds = kt::calls_of("play_sound");
    ASSERT_EQ(sounds.size(), c.flash ? 2u : 1u);
    if (c.flash) {
      EXPECT_EQ(sounds[0].v[0], SND_SP_VOICE) << "the voice before the hit sound";
    }
    EXPECT_EQ(ring_step[0], 1) << "the strike works at the maximum too";
  }
}

TEST_F(StrikeTest, EnemyWithoutHpIsStillStruckUntilItExplodes) {
  place_enemy(0, 100, 100, ROW_FRONT, -5);
  enemy_slots[0].state = 2;
  for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  fill_ring(0, 0);
  frame_with({KEY_A});
  EXPECT_EQ(player_sp, 51);
  EXPECT_DOUBLE_EQ(enemy_slots[0].hp, -15);
  EXPECT_EQ(enemy_slots[0].state, 2) << "the strike itself never removes an enemy";
}

}  // namespace
