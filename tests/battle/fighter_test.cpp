// The fighter: HP bar columns, the per-wave reset, the animation machine and the defeat pose.
#include "battle_fixture.h"
#include "shared/play_options.h"

using kt::frame;

constexpr unsigned GREEN = 0x37FF37;
constexpr unsigned RED = 0xFF3737;

// The bar's fill on row 285, read from the presented picture of a pre-battle frame.
struct BarFill {
  double hp;
  double max_hp;
  int last_green;  // last green column, -1 none
};
class HpBar : public BattleTest, public ::testing::WithParamInterface<BarFill> {};

TEST_P(HpBar, GreenColumnsFollowTheShareOfHp) {
  const BarFill c = GetParam();
  make_wave({Member{}});
  skip_intro(2);
  player_max_hp = c.max_hp;
  player_hp = c.hp;
  kt::clear_calls();
  frame();
  // The SP readout covers the bar from column 396 on: read pixels left of it, the call for the rest.
  for (int x = 301; x <= 395; x++)
    ASSERT_EQ(platform_presented_pixel(x, 285), x <= c.last_green ? GREEN : RED) << "column " << x;
  EXPECT_NE(platform_presented_pixel(300, 285), GREEN);
  int fill_right = -1;
  for (const auto& r : kt::calls_of("draw_rect"))
    if (r.v[4] == colour_green) {
      EXPECT_EQ(r.v[0], 301);
      EXPECT_EQ(r.v[1], 284);
      EXPECT_EQ(r.v[3], 287);
      fill_right = r.v[2];
    }
  EXPECT_EQ(fill_right, c.last_green < 0 ? -1 : c.last_green + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HpBar,
                         ::testing::Values(BarFill{100, 100, 398}, BarFill{50, 100, 348},
                                           BarFill{3, 100, 301}, BarFill{2.99, 100, -1},
                                           BarFill{0, 100, -1}, BarFill{30, 0, -1}));

struct ResetCase {
  int waves_won;
  double hp_before;
  int max_sp;
  int sp_before;
  double hp_after;
  int sp_after;
};
class ResetFighter : public BattleTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetFighter, FirstWaveFillsUpLaterWavesAddAFifth) {
  const ResetCase c = GetParam();
  waves_won = c.waves_won;
  player_hp = c.hp_before;
  player_max_sp = c.max_sp;
  player_sp = c.sp_before;
  special_timer = 40;
  special_active = true;
  fighter_slide = 0;
  motion = 5;
  motion_restart = 0;
  reset_fighter();
  EXPECT_EQ(player_hp, c.hp_after);
  EXPECT_EQ(player_sp, c.sp_after);
  EXPECT_EQ(special_timer, 0);
  EXPECT_FALSE(special_active);
  EXPECT_EQ(fighter_slide, 340);
  EXPECT_EQ(motion, MOTION_IDLE);
  EXPECT_EQ(motion_restart, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetFighter,
                         ::testing::Values(ResetCase{0, 3, 100, 7, 100, 50}, ResetCase{0, 3, 101, 7, 100, 50},
                                           ResetCase{1, 90, 100, 7, 100, 7}, ResetCase{4, 30, 100, 7, 50, 7}));

// Cell shown in each frame of the idle motion: first cell 7 frames, then 6, 6 and 1.
TEST_F(BattleTest, IdleMotionCycleIsTwentyFrames) {
  make_wave({Member{}});
  skip_intro(2);
  anim_base = 44;
  std::vector<int> drawn;
  for (int f = 0; f < 42; f++) {
    drawn.push_back(anim_base + anim_tick / 6);  // what this frame draws
    frame();
  }
  std::vector<int> expected = {44};  // the first frame still shows the old motion
  for (int cycle = 0; cycle < 2; cycle++) {
    const int lengths[4] = {cycle == 0 ? 6 : 7, 6, 6, 1};
    for (int cell = 0; cell < 4; cell++) expected.insert(expected.end(), lengths[cell], 96 + cell);
  }
  expected.resize(42, 96);
  EXPECT_EQ(drawn, expected);
}

TEST_F(BattleTest, HurtCutsAStrikeShortAndTheDownPoseHolds) {
  make_wave({Member{}});
  skip_intro(2);
  kt::frames(4);
  request_motion(6);
  frame();
  EXPECT_EQ(anim_base, 80);
  kt::frames(3);
  request_motion(MOTION_HURT);
  frame();
  EXPECT_EQ(anim_base, 32);
  EXPECT_EQ(anim_tick, 0);

  request_motion(MOTION_DOWN);
  battle_phase = 5;
  classic_screens = true;  // no typist's panel: its box would hide whether an HP bar is drawn
  for (int f = 0; f < 60; f++) {
    const auto drawn = frame_calls("draw_image");
    if (f < 20) continue;
    ASSERT_EQ(drawn.size(), 1u) << "the fallen fighter alone";
    EXPECT_EQ(drawn[0].v[2], fighter_frames[47]);
    EXPECT_EQ(kt::count_calls("draw_rect"), 0);
    EXPECT_EQ(game_calls("draw_text_format").size(), 0u);
  }
}
