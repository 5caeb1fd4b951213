// Keyboard guide: practice mode only; the target of the first living front enemy with a ring is
// opaque, the rest half-transparent.
#include "typing_fixture.h"

namespace {

using KeyGuideTest = TypingTest;

// Checks one guide drawing: blend 128, the other keys in order, blend off, then `h` opaque
// (h = -1: all 26 keys half-transparent and none opaque).
void expect_guide(const std::vector<PlatformCall>& calls, int h) {
  const size_t half = h < 0 ? 26 : 25;
  ASSERT_EQ(calls.size(), half + (h < 0 ? 2 : 3));
  EXPECT_EQ(calls[0].op, "set_blend");
  EXPECT_EQ(calls[0].v[0], DX_BLENDMODE_ALPHA);
  EXPECT_EQ(calls[0].v[1], 128);
  size_t k = 1;
  for (int i = 0; i < 26; i++) {
    if (i == h) continue;
    EXPECT_EQ(calls[k].op, "draw_image");
    EXPECT_EQ(calls[k].v[2], GUIDE_IMG + i);
    EXPECT_EQ(calls[k].v[0], key_guide[i].x);
    EXPECT_EQ(calls[k].v[1], key_guide[i].y);
    EXPECT_EQ(calls[k].v[3], 1);
    k++;
  }
  EXPECT_EQ(calls[k].op, "set_blend");
  EXPECT_EQ(calls[k].v[0], DX_BLENDMODE_NOBLEND);
  if (h < 0) return;
  EXPECT_EQ(calls[k + 1].op, "draw_image");
  EXPECT_EQ(calls[k + 1].v[2], GUIDE_IMG + h);
  EXPECT_EQ(calls[k + 1].v[0], key_guide[h].x);
  EXPECT_EQ(calls[k + 1].v[1], key_guide[h].y);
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

TEST_F(KeyGuideTest, HighlightsFirstLivingFrontTargetAndFollowsItsTurn) {
  normal_mode = 0;
  place_enemy(0, 100, 100);
  place_enemy(1, 100, 200);
  for (int s = 2; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  for (int j = 0; j < 8; j++) ring_letters[0][j].letter = 10 + j;  // K at the target, R next
  fill_ring(1, 2);
  expect_guide(guide_calls(), 10);
  EXPECT_EQ(guide_letter(), 10);

  frame_with({KEY_C});  // strikes slot 1 only: the guide stays on slot 0
  expect_guide(guide_calls(), 10);

  frame_with({KEY_K});  // K strikes slot 0: the guide shows the new target during the turn
  ASSERT_EQ(ring_state[0], 2);
  expect_guide(guide_calls(), 17);
}

// Slot 0 gone, exploding or waiting behind: the guide moves on to the first enemy that can be struck,
// and shows no key when there is none.
TEST_F(KeyGuideTest, SkipsSlotsThatCannotBeStruck) {
  normal_mode = 0;
  place_enemy(0, 100, 100);
  place_enemy(1, 100, 200);
  place_enemy(2, 100, 300);
  for (int s = 3; s < 5; s++) enemy_slots[s].state = -1;
  setup_rings();
  fill_ring(0, 0);
  fill_ring(1, 2);
  fill_ring(2, 6);
  struct Case {
    const char* what;
    int slot0_state, slot0_row, slot0_ring, slot1_state, want;
  };
  const Case cases[] = {
      {"slot 0 ready", 1, ROW_FRONT, 1, 1, 0},
      {"slot 0 struck, turning", 2, ROW_FRONT, 2, 1, 0},
      {"slot 0 defeated and removed", -1, ROW_FRONT, 0, 1, 2},
      {"slot 0 exploding", 0, ROW_FRONT, 0, 1, 2},
      {"slot 0 waits in the back row", 1, ROW_BACK, 1, 1, 2},
      {"slot 0 gone, slot 1 exploding", -1, ROW_FRONT, 0, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enemy_slots[0].state = c.slot0_state;
    enemy_slots[0].row = c.slot0_row;
    ring_state[0] = c.slot0_ring;
    enemy_slots[1].state = c.slot1_state;
    ring_state[1] = c.slot1_state > 0 ? 1 : 0;
    expect_guide(guide_calls(), c.want);
  }
  for (int s = 0; s < 3; s++) enemy_slots[s].state = -1, ring_state[s] = 0;
  expect_guide(guide_calls(), -1);
  EXPECT_EQ(guide_letter(), -1);
}

}  // namespace
