// Keyboard guide: practice mode only, slot 0's target opaque, the rest half-transparent.
#include "typing_fixture.h"

namespace {

using KeyGuideTest = TypingTest;

// Checks one guide drawing: blend 128, the 25 other keys in order, blend off, then `h` opaque.
void expect_guide(const std::vector<PlatformCall>& calls, int h) {
  ASSERT_EQ(calls.size(), 28u);
  EXPECT_EQ(calls[0].op, "set_blend");
  EXPECT_EQ(calls[0].v[0], DX_BLENDMODE_ALPHA);
  EXPECT_EQ(calls[0].v[1], 128);
  int k = 1;
  for (int i = 0; i < 26; i++) {
    if (i == h) continue;
    EXPECT_EQ(calls[k].op, "draw_image");
    EXPECT_EQ(calls[k].v[2], GUIDE_IMG + i);
    EXPECT_EQ(calls[k].v[0], key_guide[i].x);
    EXPECT_EQ(calls[k].v[1], key_guide[i].y);
    EXPECT_EQ(calls[k].v[3], 1);
    k++;
  }
  EXPECT_EQ(calls[26].op, "set_blend");
  EXPECT_EQ(calls[26].v[0], DX_BLENDMODE_NOBLEND);
  EXPECT_EQ(calls[27].op, "draw_image");
  EXPECT_EQ(calls[27].v[2], GUIDE_IMG + h);
  EXPECT_EQ(calls[27].v[0], key_guide[h].x);
  EXPECT_EQ(calls[27].v[1], key_guide[h].y);
}

std::vector<PlatformCall> guide_calls() {
  kt::clear_calls();
  draw_key_guide();
  return platform_calls();
}

TEST_F(KeyGuideTest, NormalModeDrawsNothing) {
  place_enemy(0, 100, 100);
  setup_rings();
  normal_mode = 1;
  EXPECT_TRUE(guide_calls().empty());
}

TEST_F(KeyGuideTest, HighlightsSlotZerosTargetOnlyAndFollowsItsTurn) {
  normal_mode = 0;
  place_enemy(0, 100, 100);
  place_enemy(1, 100, 200);
  for (int s = 2; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  for (int j = 0; j < 8; j++) ring_letters[0][j].letter = 10 + j;  // K at the target, R next
  fill_ring(1, 2);
  expect_guide(guide_calls(), 10);

  frame_with({KEY_C});  // strikes slot 1 only: the guide stays on slot 0
  expect_guide(guide_calls(), 10);

  frame_with({37});     // K strikes slot 0: the guide shows the new target during the turn
  ASSERT_EQ(ring_state[0], 2);
  expect_guide(guide_calls(), 17);
}

TEST_F(KeyGuideTest, KeepsSlotZerosLastTargetAfterItsEnemyIsGoneOrBehind) {
  normal_mode = 0;
  place_enemy(0, 100, 100);
  for (int s = 1; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  for (int j = 0; j < 8; j++) ring_letters[0][j].letter = j;
  ring_step[0] = 3;
  enemy_slots[0].state = -1;  // defeated and removed
  ring_state[0] = 0;
  expect_guide(guide_calls(), 5);
  enemy_slots[0].state = 1;   // waiting in the back row: the letter at position 0
  enemy_slots[0].row = ROW_BACK;
  ring_step[0] = 0;
  ring_state[0] = 1;
  expect_guide(guide_calls(), 0);
}

}  // namespace
