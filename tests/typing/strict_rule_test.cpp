// The strict rule: what a miss costs, the clean-press rule, the red flash on the guide; that without
// --strict a wrong letter still does nothing, unless the level holds the rule.
#include "typing_fixture.h"

namespace {

constexpr int SND_MISS = 505;

class StrictRuleTest : public TypingTest {
 protected:
  void SetUp() override {
    TypingTest::SetUp();
    snd_miss = SND_MISS;
    place_enemy(0, 100, 100, ROW_FRONT, 1000);
    for (int s = 1; s < 5; s++) enemy_slots[s].state = SLOT_GONE;
    setup_rings();
    fill_ring(0, 0);  // target A
    start_run_tally();
  }
  static int miss_sounds() {
    int n = 0;
    for (const PlatformCall& c : kt::calls_of("play_sound")) n += c.v[0] == SND_MISS;
    return n;
  }
};

TEST_F(StrictRuleTest, WithoutItAWrongLetterDoesNothing) {
  kt::clear_calls();
  frame_with({KEY_D, KEY_F});
  EXPECT_EQ(player_sp, 50);
  EXPECT_EQ(kt::count_calls("play_sound"), 0);
  EXPECT_EQ(guide_flash[3], 0);
  EXPECT_EQ(run_tally.misses, 2) << "but it is counted";
  frame_with({KEY_A, KEY_G});
  EXPECT_EQ(ring_step[0], 1) << "a right key with a wrong one still strikes";
}

TEST_F(StrictRuleTest, EachMissCostsOneSpNeverBelowZeroAndOneKnockPerFrame) {
  strict_rule = true;
  struct Case {
    int sp_before;
    std::initializer_list<int> keys;
    int sp_after;
  };
  const Case cases[] = {{50, {KEY_D}, 49}, {50, {KEY_D, KEY_F, KEY_G}, 47}, {1, {KEY_D, KEY_F}, 0},
                        {0, {KEY_D}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sp_before);
    reset_keyboard_state();
    player_sp = c.sp_before;
    kt::clear_calls();
    frame_with(c.keys);
    EXPECT_EQ(player_sp, c.sp_after);
    EXPECT_EQ(miss_sounds(), 1);
    EXPECT_EQ(kt::count_calls("play_sound"), 1);
  }
  kt::clear_calls();
  frame_with({});
  EXPECT_EQ(miss_sounds(), 0) << "nothing pressed, nothing heard";
}

TEST_F(StrictRuleTest, APressOnlyStrikesWhenItIsClean) {
  strict_rule = true;
  frame_with({KEY_A, KEY_D});  // the row pressed at once: nothing struck, both count as misses
  EXPECT_EQ(ring_step[0], 0);
  EXPECT_EQ(player_sp, 48);
  EXPECT_EQ(run_tally.misses, 2);
  EXPECT_EQ(run_tally.enemies_struck, 0);
  frame_with({});
  kt::clear_calls();
  frame_with({KEY_A});  // alone, the right key strikes and costs nothing
  EXPECT_EQ(ring_step[0], 1);
  EXPECT_EQ(player_sp, 49);
  EXPECT_EQ(miss_sounds(), 0);
  frame_with({});
  frame_with({KEY_A});  // the right letter while its ring still turns strikes nothing: a miss
  EXPECT_EQ(ring_step[0], 1);
  EXPECT_EQ(player_sp, 48);
}

// Hard and master hold the rule with the setting off: the row pressed at once strikes nothing there.
TEST_F(StrictRuleTest, HardAndMasterHoldItWhateverTheSetting) {
  for (int level = 0; level < DIFFICULTY_COUNT; level++) {
    SCOPED_TRACE(difficulty_code(level));
    const bool holds = level == DIFFICULTY_HARD || level == DIFFICULTY_MASTER;
    run_level = level;
    reset_keyboard_state();
    setup_rings();
    fill_ring(0, 0);
    player_sp = 50;
    frame_with({KEY_A, KEY_D});
    EXPECT_EQ(ring_step[0], holds ? 0 : 1);
    EXPECT_EQ(player_sp, holds ? 48 : 51);
  }
}

TEST_F(StrictRuleTest, AMissedKeyGlowsRedOnThePracticeGuideAndFades) {
  strict_rule = true;
  normal_mode = 0;
  frame_with({KEY_D});
  EXPECT_EQ(guide_flash[3], GUIDE_FLASH_FRAMES);
  // The flash is drawn over the key, after the keys, fading frame by frame.
  auto flash_alpha = []() {
    kt::clear_calls();
    draw_key_guide();
    int alpha = -1;
    const auto& calls = platform_calls();
    for (size_t i = 0; i + 1 < calls.size(); i++) {
      if (calls[i].op != "set_blend" || calls[i + 1].op != "draw_rect") continue;
      const PlatformCall& r = calls[i + 1];
      EXPECT_EQ(r.v[0], key_guide[3].x + 1);
      EXPECT_EQ(r.v[1], key_guide[3].y + 1);
      EXPECT_EQ(r.v[4], colour_red);
      alpha = calls[i].v[1];
    }
    return alpha;
  };
  const int first = flash_alpha();
  EXPECT_GT(first, 0);
  frame_with({});
  const int second = flash_alpha();
  EXPECT_GT(second, 0);
  EXPECT_LT(second, first);
  for (int f = 0; f < GUIDE_FLASH_FRAMES; f++) frame_with({});
  EXPECT_EQ(guide_flash[3], 0);
  EXPECT_EQ(flash_alpha(), -1);
}

}  // namespace
