// Wave spawn and enemy display: slots and counters, hit marks, countdown bars, threat readouts, the back row.
#include <string>

#include "battle_fixture.h"

using kt::frame;

TEST_F(BattleTest, SpawnFillsMemberSlotsAndCountsTheFrontRow) {
  make_wave({Member{}, Member{}, Member{}, Member{}, Member{}});  // stale slots 3 and 4 from a bigger wave
  enemy_slots[0].hp = 1;
  enemy_slots[0].attack_countdown = 3;
  make_wave({Member{.hp = 30, .interval = 90}, Member{.row = ROW_BACK}, Member{}});
  EXPECT_EQ(enemies_alive, 3);
  EXPECT_EQ(front_count, 2);
  const int states[5] = {1, 1, 1, -1, -1};
  for (int i = 0; i < 5; i++) EXPECT_EQ(enemy_slots[i].state, states[i]) << i;
  EXPECT_EQ(enemy_slots[0].hp, 30) << "a spawn starts from the template";
  EXPECT_EQ(enemy_slots[0].attack_countdown, 90);
  EXPECT_EQ(enemy_slots[0].slide_x, -640);
  EXPECT_EQ(enemy_slots[1].row, ROW_BACK);
}

TEST_F(BattleTest, TwoMembersOfOneKindAreIndependent) {
  make_wave({Member{}});
  group_templates[0].count = 2;
  group_templates[0].template_index[1] = 0;
  spawn_wave(0);
  enemy_slots[0].hp -= 5;
  enemy_slots[0].attack_countdown -= 5;
  EXPECT_EQ(enemy_slots[1].hp, 30);
  EXPECT_EQ(enemy_slots[1].attack_countdown, enemy_templates[0].attack_interval);
  EXPECT_EQ(enemy_templates[0].hp, 30);
}

// A scaled spawn (the daily training, the word stages) keeps each member within the HP and attack
// interval the kinds span, here 50-200 HP and 300-1000 frames; a member held down to the top HP attacks
// sooner by as much, one raised to the bottom keeps its pace.
TEST_F(BattleTest, ScaledSpawnStaysWithinTheKindsAndHeldHpQuickensTheAttacks) {
  struct Case {
    double hp_scale, interval_scale;
    double hp;
    int interval;
  };
  const Case cases[] = {
      {1.5, 1, 150, 600}, {1, 0.8, 100, 480}, {3, 1, 200, 400},   {4, 1, 200, 300},
      {4, 0.8, 200, 300}, {0.25, 1, 50, 600}, {1, 0.4, 100, 300}, {1, 2, 100, 1000},
  };
  make_wave({Member{.hp = 100, .interval = 600}, Member{.hp = 50, .interval = 300},
             Member{.hp = 200, .interval = 1000}});
  for (int k = 3; k < ENEMY_KINDS; k++) enemy_templates[k] = enemy_templates[0];
  group_templates[0].count = 1;
  for (const Case& c : cases) {
    wave_hp_scale = c.hp_scale;
    wave_interval_scale = c.interval_scale;
    spawn_wave(0);
    EXPECT_DOUBLE_EQ(enemy_slots[0].hp, c.hp) << c.hp_scale << " " << c.interval_scale;
    EXPECT_EQ(enemy_slots[0].attack_interval, c.interval) << c.hp_scale << " " << c.interval_scale;
    EXPECT_EQ(enemy_slots[0].attack_countdown, c.interval) << c.hp_scale << " " << c.interval_scale;
  }
  wave_hp_scale = wave_interval_scale = 1;
}

// Groups outside the data's rules never make the spawn read or write outside the tables.
struct OddGroup {
  int group;
  int count;
  int bad_member;  // member given a kind that does not exist, -1 none
  int alive;
};
class OddGroups : public BattleTest, public ::testing::WithParamInterface<OddGroup> {};

TEST_P(OddGroups, SpawnKeepsToTheFiveSlotsAndTheKinds) {
  const OddGroup c = GetParam();
  make_wave({Member{}, Member{}, Member{}, Member{}, Member{}});
  group_templates[0].count = c.count;
  if (c.bad_member >= 0) group_templates[0].template_index[c.bad_member] = ENEMY_KINDS;
  spawn_wave(c.group);
  EXPECT_EQ(enemies_alive, c.alive);
  for (int i = 0; i < 5; i++) EXPECT_EQ(enemy_slots[i].state, i < c.alive ? 1 : -1) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, OddGroups,
                         ::testing::Values(OddGroup{-1, 3, -1, 0}, OddGroup{GROUP_COUNT, 3, -1, 0},
                                           OddGroup{0, 0, -1, 0}, OddGroup{0, -4, -1, 0},
                                           OddGroup{0, 9, -1, 5}, OddGroup{0, 4, 2, 2},
                                           OddGroup{0, 4, 0, 0}));

// Countdown bar of an enemy at (x, 200): black box to r, timer picture only inside it.
struct BarCase {
  double x;
  int countdown;
  int right;      // -1: no bar
  bool picture;
};
class CountdownBar : public BattleTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(CountdownBar, LengthIsOnePixelPerSixFrames) {
  const BarCase c = GetParam();
  make_wave({Member{.x = c.x}});
  skip_intro(2);
  enemy_slots[0].attack_countdown = c.countdown;
  kt::clear_calls();
  frame();
  int right = -1;
  for (const auto& r : kt::calls_of("draw_rect"))
    if (r.v[0] == (int)c.x && r.v[1] == 200 && r.v[4] == colour_near_black && r.v[5] == 1) {
      EXPECT_EQ(r.v[3], 205);
      right = r.v[2];
    }
  EXPECT_EQ(right, c.right);
  bool picture = false;
  for (const auto& s : kt::calls_of("draw_image_stretched"))
    if (s.v[4] == img_timer && s.v[1] == 201) {
      picture = true;
      EXPECT_EQ(s.v[0], (int)c.x + 1);
      EXPECT_EQ(s.v[2], c.right - 1);
      EXPECT_EQ(s.v[3], 204);
    }
  EXPECT_EQ(picture, c.picture);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountdownBar,
                         ::testing::Values(BarCase{100, 600, 200, true}, BarCase{100, 18, 103, true},
                                           BarCase{100, 17, 102, false}, BarCase{100, 5, 100, false},
                                           BarCase{100, 0, -1, false}, BarCase{100.5, 17, 102, false}));

TEST_F(BattleTest, CountdownBarShrinksDuringTheFightAndNothingElseIsMarked) {
  make_wave({Member{.interval = 60, .x = 100}});
  skip_intro(3);
  for (int f = 0; f < 12; f++) frame();
  EXPECT_EQ(enemy_slots[0].attack_countdown, 48);
  kt::clear_calls();
  frame();
  bool bar = false;
  for (const auto& r : kt::calls_of("draw_rect")) bar |= r.v[0] == 100 && r.v[2] == 108;  // 100 + 48/6
  EXPECT_TRUE(bar);
  for (const auto& d : kt::calls_of("draw_image")) EXPECT_NE(d.v[1], 225) << "no hit marks";
  EXPECT_EQ(game_calls("draw_text_format").size(), 1u) << "only the SP readout";
}

// Hit marks before the fight at the enemy at (150, 200), 60 high: marks start at (150, 225).
struct MarkCase {
  double hp;
  double defence;
  double attack;
  int normal;
  bool cross;
  int special;
};
class HitMarks : public BattleTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(HitMarks, CountTheStrikesStillNeeded) {
  const MarkCase c = GetParam();
  make_wave({Member{.hp = c.hp, .defence = c.defence}});
  player_attack = c.attack;
  img_gauge = 7001;  // told apart in the log whatever the art
  img_gauge2 = 7002;
  skip_intro(2);
  kt::clear_calls();
  frame();
  int normal = 0, special = 0;
  for (const auto& d : kt::calls_of("draw_image")) {
    if (d.v[1] != 225) continue;
    if (d.v[2] == img_gauge) {
      EXPECT_EQ(d.v[0], 150 + 10 * normal++);
    } else if (d.v[2] == img_gauge2) {
      EXPECT_EQ(d.v[0], 150 + 10 * special++);
    }
  }
  bool cross = false;
  for (const auto& t : kt::calls_of("draw_text"))
    if (t.text == "×") {
      cross = true;
      EXPECT_EQ(t.v[0], 150);
      EXPECT_EQ(t.v[1], 225);
      EXPECT_EQ(t.v[2], colour_red);
    }
  EXPECT_EQ(normal, c.normal);
  EXPECT_EQ(cross, c.cross);
  EXPECT_EQ(special, c.special);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitMarks,
                         ::testing::Values(MarkCase{10, 7, 10, 4, false, 1}, MarkCase{9, 7, 10, 3, false, 1},
                                           MarkCase{25, 0, 10, 3, false, 3}, MarkCase{25, 10, 10, 0, true, 3},
                                           MarkCase{25, 12, 10, 0, true, 3},
                                           MarkCase{25, 0, 0, 0, true, 0},     // no attack: no endless marks
                                           MarkCase{25, 0, -3, 0, true, 0},
                                           MarkCase{0, 0, 10, 0, false, 0}));

TEST_F(BattleTest, ThreatReadoutsBeforeTheFightInNormalModeOnly) {
  make_wave({Member{.attack = 20}, Member{.attack = 3, .x = 300}});
  skip_intro(2);
  const auto shown = frame_calls("draw_text_format");
  ASSERT_EQ(shown.size(), 3u) << "SP readout, then one readout per enemy";
  EXPECT_EQ(shown[shown.size() - 2].text, "脅威:15.00%");
  EXPECT_EQ(shown[shown.size() - 2].v[0], 130);
  EXPECT_EQ(shown[shown.size() - 2].v[1], 170);
  EXPECT_EQ(shown[shown.size() - 2].v[3], font_small);
  EXPECT_EQ(shown.back().text, "脅威:-2.00%");

  enemy_slots[0].state = 2;  // struck enemies lose their readout
  EXPECT_EQ(frame_calls("draw_text_format").size(), shown.size() - 1);
  player_max_hp = 0;  // no maximum: no share to show, and no bar fill
  EXPECT_EQ(frame_calls("draw_text_format").size(), 1u);
  player_max_hp = 100;
  normal_mode = 0;
  EXPECT_EQ(frame_calls("draw_text_format").size(), 1u);
  for (const auto& r : kt::calls_of("draw_rect")) EXPECT_NE(r.v[1], 200) << "no countdown bars in practice";
}

// Two front enemies and a direct attacker behind them: it waits with a red "×" on its frozen bar
// and steps forward exactly when the last front explosion ends.
TEST_F(BattleTest, BackRowMovesForwardWhenTheLastFrontExplosionEnds) {
  make_wave({Member{}, Member{.x = 250}, Member{.interval = 300, .row = ROW_BACK, .kind = ATTACK_DIRECT, .x = 60}});
  skip_intro(2);
  bool cross = false;
  for (const auto& t : frame_calls("draw_text")) cross |= t.text == "×" && t.v[0] == 60 && t.v[1] == 200;
  EXPECT_TRUE(cross);
  battle_phase = 3;

  enemy_slots[0].state = 0;
  start_explosion(0);
  for (int f = 1; f <= 5; f++) frame();
  enemy_slots[1].state = 0;
  start_explosion(1);
  for (int f = 6; f <= 21; f++) {
    frame();
    ASSERT_EQ(enemy_slots[2].row, ROW_BACK) << "frame " << f;
    ASSERT_EQ(enemy_slots[2].attack_countdown, 300);
  }
  EXPECT_EQ(enemy_slots[0].state, -1);
  EXPECT_EQ(front_count, 1);
  frame();  // the 17th frame of the second explosion
  EXPECT_EQ(enemy_slots[1].state, -1);
  EXPECT_EQ(enemy_slots[2].row, ROW_FRONT);
  EXPECT_EQ(front_count, 1);
  EXPECT_EQ(enemies_alive, 1);
  EXPECT_EQ(enemy_slots[2].attack_countdown, 299) << "it is drawn after the removal, in the same frame";
}
