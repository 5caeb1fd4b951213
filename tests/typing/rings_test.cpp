// Letter rings: set-up, letter pools, drawing in both styles, the turn and its geometry.
#include <algorithm>
#include <cmath>

#include "typing_fixture.h"

namespace {

const double kSetupDx[8] = {48, 33.941125496954285, 0, -33.941125496954285,
                            -48, -33.941125496954285, 0, 33.941125496954285};
const double kSetupDy[8] = {0, 33.941125496954285, 48, 33.941125496954285,
                            0, -33.941125496954285, -48, -33.941125496954285};

// Strikes slot 0 with the key of its target letter and lets the turn finish (four frames).
void strike_and_settle(int slot) {
  int key = letter_key_table[ring_target_letter(slot)].key_code;
  TypingTest::keys({key});
  check_strikes();
  turn_rings();
  for (int f = 0; f < 3; f++) {
    TypingTest::keys({});
    check_strikes();
    turn_rings();
  }
}

using RingsTest = TypingTest;

TEST_F(RingsTest, PoolsDrawFromTheStageRowWithTheRightBound) {
  struct Case {
    int stage;
    std::vector<int> pool;
  };
  const Case cases[] = {
      {1, {0, 18, 3, 5, 6, 7, 9, 10, 11}},
      {2, {16, 22, 4, 17, 19, 24, 20, 8, 14, 15}},
      {3, {25, 23, 2, 21, 1, 13, 12}},
      {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
           24, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const int n = (int)c.pool.size() - 1;
    std::vector<int> expected = seeded_draws({n, n, n, n, n, n, n, n, n, n, n, n});
    stage = c.stage;
    for (int d : expected) EXPECT_EQ(random_pool_letter(), c.pool[d]);
    // Every entry can come up and nothing outside the pool does.
    std::vector<int> seen(26, 0);
    for (int k = 0; k < 3000; k++) seen[random_pool_letter()]++;
    for (int l = 0; l < 26; l++) {
      bool in_pool = std::find(c.pool.begin(), c.pool.end(), l) != c.pool.end();
      EXPECT_EQ(seen[l] > 0, in_pool) << "letter " << l;
    }
  }
}

TEST_F(RingsTest, SetupGivesPresentSlotsFreshRingsAndLeavesGoneSlotsAlone) {
  // 24 draws, slot by slot and letter by letter, and one more to show no other draw was made.
  std::vector<int> expected = seeded_draws({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
                                            8, 8, 8, 8, 8, 8, 8});
  place_enemy(0, 100, 200);
  place_enemy(1, 150, 250);
  place_enemy(2, 50, 120, ROW_BACK);  // the back row gets its ring in the same pass
  for (int s = 3; s < 5; s++) {
    enemy_slots[s].state = -1;
    fill_ring(s, 25);
    ring_step[s] = 5;
    ring_state[s] = 2;
  }
  ring_step[0] = 3;
  ring_state[0] = 2;
  ring_letters[0][2].turn_count = 2;
  setup_rings();

  const int pool[9] = {0, 18, 3, 5, 6, 7, 9, 10, 11};
  for (int s = 0; s < 3; s++) {
    SCOPED_TRACE(s);
    EXPECT_EQ(ring_state[s], 1);
    EXPECT_EQ(ring_step[s], 0);
    for (int j = 0; j < 8; j++) {
      const RingLetter& r = ring_letters[s][j];
      EXPECT_EQ(r.letter, pool[expected[s * 8 + j]]) << "position " << j;
      EXPECT_NEAR(r.dx, kSetupDx[j], 1e-12);
      EXPECT_NEAR(r.dy, kSetupDy[j], 1e-12);
      EXPECT_EQ(r.turn_count, 0);
    }
  }
  for (int s = 3; s < 5; s++) {
    EXPECT_EQ(ring_state[s], 0);
    EXPECT_EQ(ring_step[s], 5);
    EXPECT_EQ(ring_letters[s][4].letter, 25);
  }
  EXPECT_EQ(random_upto(8), expected[24]);
}

TEST_F(RingsTest, DrawsFrontRingsAtTruncatedPositionsInBothStyles) {
  place_enemy(0, 100, 200);
  place_enemy(1, 300, 300, ROW_BACK);
  enemy_slots[2].state = -1;
  enemy_slots[3].state = -1;
  enemy_slots[4].state = -1;
  setup_rings();
  for (int j = 0; j < 8; j++) ring_letters[0][j].letter = j;  // A..H

  const int kX[8] = {141, 126, 93, 59, 45, 59, 92, 126};
  const int kY[8] = {190, 223, 238, 223, 190, 156, 142, 156};
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    ring_mode = mode;
    kt::clear_calls();
    draw_rings();
    auto calls = draws();
    ASSERT_EQ(calls.size(), 8u) << "the back-row ring is not drawn";
    for (int j = 0; j < 8; j++) {
      EXPECT_EQ(calls[j].v[0], kX[j]) << j;
      EXPECT_EQ(calls[j].v[1], kY[j]) << j;
      int want = j == 0 ? TARGET_IMG + j : (mode == 1 ? LETTER_IMG + j : BLANK_IMG);
      EXPECT_EQ(calls[j].v[2], want) << j;
      EXPECT_EQ(calls[j].v[3], 1);
    }
  }
}

TEST_F(RingsTest, GeometryAfterZeroOneAndEightStrikes) {
  place_enemy(0, 100, 200, ROW_FRONT, 1e9);
  for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  struct Case {
    int strikes;  // in total so far
    int shift;    // places each letter has moved
  };
  int done = 0;
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{8, 0}}) {
    SCOPED_TRACE(c.strikes);
    while (done < c.strikes) {
      strike_and_settle(0);
      done++;
    }
    EXPECT_EQ(ring_step[0], c.strikes % 8);
    EXPECT_EQ(ring_state[0], 1);
    for (int j = 0; j < 8; j++) {
      int at = (j + c.shift) % 8;
      EXPECT_NEAR(ring_letters[0][j].dx, kSetupDx[at], 1e-9) << j;
      EXPECT_NEAR(ring_letters[0][j].dy, kSetupDy[at], 1e-9) << j;
    }
    // At rest the target always stands directly right of the enemy.
    const RingLetter& t = ring_letters[0][ring_target_position[ring_step[0]]];
    EXPECT_NEAR(t.dx, 48, 1e-9);
    EXPECT_NEAR(t.dy, 0, 1e-9);
  }
}

TEST_F(RingsTest, TurnTakesThreeFramesOfFifteenDegreesAndReadiesInTheFourth) {
  place_enemy(0, 100, 200, ROW_FRONT, 1e9);
  for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  fill_ring(0, 0);
  const int expected_state[5] = {2, 2, 2, 1, 1};
  for (int f = 0; f < 5; f++) {
    SCOPED_TRACE(f);
    if (f == 0) keys({KEY_A}); else keys({});
    check_strikes();
    turn_rings();
    EXPECT_EQ(ring_state[0], expected_state[f]);
    int turned = f < 3 ? f + 1 : 3;
    double angle = turned * M_PI / 12;  // position 0 starts at angle 0
    EXPECT_NEAR(ring_letters[0][0].dx, 48 * std::cos(angle), 1e-9);
    EXPECT_NEAR(ring_letters[0][0].dy, 48 * std::sin(angle), 1e-9);
    for (const RingLetter& r : ring_letters[0]) EXPECT_EQ(r.turn_count, f < 3 ? f + 1 : 0);
  }
  EXPECT_NEAR(cos15, std::cos(0.2617993877991494), 0);
  EXPECT_NEAR(sin15, std::sin(0.2617993877991494), 0);
}

TEST_F(RingsTest, NewTargetIsDrawnInTargetStyleDuringTheTurn) {
  place_enemy(0, 100, 200, ROW_FRONT, 1e9);
  for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  for (int j = 0; j < 8; j++) ring_letters[0][j].letter = j;
  ring_mode = 0;
  frame_with({KEY_A});  // strikes A at position 0
  ASSERT_EQ(ring_state[0], 2);
  kt::clear_calls();
  draw_rings();
  auto calls = draws();
  ASSERT_EQ(calls.size(), 8u);
  // Position 7 (H) comes down from the upper right, 15° into the turn: at 330°.
  EXPECT_EQ(calls[7].v[2], TARGET_IMG + 7);
  EXPECT_EQ(calls[7].v[0], (int)(100 + 48 * std::cos(-M_PI / 6) - 7));
  EXPECT_EQ(calls[7].v[1], (int)(200 + 48 * std::sin(-M_PI / 6) - 10));
  // The letter just struck moves on as a placeholder.
  EXPECT_EQ(calls[0].v[2], BLANK_IMG);
  int targets = 0;
  for (const auto& c : calls) targets += c.v[2] >= TARGET_IMG && c.v[2] < TARGET_IMG + 26;
  EXPECT_EQ(targets, 1);
}

TEST_F(RingsTest, BackRowRingWaitsUntilTheRowMovesForward) {
  place_enemy(0, 100, 200, ROW_BACK, 100);
  for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  fill_ring(0, 3);  // D everywhere
  const double dx1 = ring_letters[0][1].dx;
  for (int f = 0; f < 4; f++) {
    kt::clear_calls();
    if (f % 2 == 0) frame_with({KEY_D}); else frame_with({});
    EXPECT_EQ(kt::count_calls("draw_image"), 0);
    EXPECT_EQ(kt::count_calls("play_sound"), 0);
  }
  ring_state[0] = 2;  // a back-row ring is not turned either
  turn_rings();
  EXPECT_EQ(ring_letters[0][1].dx, dx1);
  ring_state[0] = 1;

  enemy_slots[0].row = ROW_FRONT;  // the front row has been cleared
  kt::clear_calls();
  frame_with({KEY_D});
  auto calls = draws();
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].v[2], TARGET_IMG + 3);
  EXPECT_EQ(calls[0].v[0], 141);
  EXPECT_EQ(ring_step[0], 1);
  EXPECT_EQ(player_sp, 51);
}

}  // namespace
