// Fight frames: knock-back and death, explosion and victory, lunges and landed attacks, special sword, SP flash.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battlefield.h"
#include "battle_fixture.h"
#include "shared/play_options.h"
#include "typing/rings.h"

using kt::frame;

// A killing strike (queued between frames, as the strike does at the end of a frame) shakes the enemy,
// which dies only when the knock-back ends, explodes for 17 frames and then the wave is won.
struct KnockBackCase {
  bool special;
  int moving_frames;
};
class KnockBack : public BattleTest, public ::testing::WithParamInterface<KnockBackCase> {};

TEST_P(KnockBack, DeathWaitsForTheEndOfTheShakeThenExplodesFor17Frames) {
  const KnockBackCase c = GetParam();
  make_wave({Member{}, Member{.x = 300}});
  skip_intro(3);
  if (c.special) {
    special_timer = 100000;
    special_active = true;
  }
  enemy_slots[0].hp = 0;
  queue_hit_wobble(0);
  EXPECT_EQ(enemy_slots[0].state, 2);

  double leftmost = 0;
  for (int f = 1; f <= c.moving_frames; f++) {
    ASSERT_TRUE(frame());
    if (f == 3) queue_hit_wobble(0);  // a second strike while shaking starts nothing new
    ASSERT_EQ(enemy_slots[0].state, 2) << "frame " << f;
    leftmost = std::min(leftmost, enemy_slots[0].slide_x);
  }
  EXPECT_NEAR(enemy_slots[0].slide_x, 0, 1e-9);
  EXPECT_LT(leftmost, -80);
  EXPECT_EQ(enemy_slots[1].slide_x, 0);

  kt::clear_calls();
  frame();
  EXPECT_EQ(enemy_slots[0].state, 0) << "dies in frame " << c.moving_frames + 1;
  for (const HitWobble& w : hit_wobbles[0]) EXPECT_EQ(w.active, 0);
  EXPECT_GE(kt::count_calls("play_sound"), 32);

  // Make slot 1 gone too, so the explosion's end also wins the wave.
  enemy_slots[1].state = -1;
  enemies_alive = 1;
  for (int f = 1; f <= 16; f++) {
    const auto draws = frame_calls("draw_image");
    int pieces = 0;
    for (const auto& d : draws) pieces += d.v[2] == fake_enemy_image(0);
    ASSERT_EQ(pieces, 32) << "explosion frame " << f;
    ASSERT_EQ(enemies_alive, 1) << "explosion frame " << f;
    ASSERT_EQ(battle_phase, 3);
  }
  frame();
  EXPECT_EQ(enemies_alive, 0);
  EXPECT_EQ(enemy_slots[0].state, -1);
  EXPECT_EQ(battle_phase, 4);
  EXPECT_EQ(waves_won, 1);
}

INSTANTIATE_TEST_SUITE_P(Timing, KnockBack,
                         ::testing::Values(KnockBackCase{false, 19}, KnockBackCase{true, 28}));

// A shake keeps the length it started with, so it always ends at rest: one that began under the
// sword is not cut short when the sword runs out, and one that began without it is not stretched.
TEST_F(BattleTest, ShakeEndsAtRestWhenTheSwordStartsOrEndsDuringIt) {
  struct Case {
    bool sword_at_start;
    int sword_frames_left;  // when the sword is in force at the strike
    int sword_from_frame;   // when it is released during the shake (0: not)
    int moving_frames;
  };
  const Case cases[] = {{true, 20, 0, 28}, {true, 24, 0, 28}, {true, 1, 0, 28}, {false, 0, 5, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sword left " << c.sword_frames_left << ", from "
                                    << c.sword_from_frame);
    make_wave({Member{}, Member{.x = 300}});
    skip_intro(3);
    special_timer = c.sword_frames_left;
    special_active = c.sword_at_start;
    enemy_slots[0].hp = 1e6;  // survives: only the shake is watched
    queue_hit_wobble(0);
    for (int f = 1; f <= c.moving_frames; f++) {
      if (f == c.sword_from_frame) special_timer = 600, special_active = true;
      ASSERT_TRUE(frame());
    }
    EXPECT_NEAR(enemy_slots[0].slide_x, 0, 1e-9);
    frame();  // the step past the end finishes it
    for (const HitWobble& w : hit_wobbles[0]) EXPECT_EQ(w.active, 0);
    EXPECT_NEAR(enemy_slots[0].slide_x, 0, 1e-9);
  }
}

TEST_F(BattleTest, ExplosionPiecesFlyApartSideways) {
  make_wave({Member{.x = 200, .y = 100}});
  start_explosion(0);
  EXPECT_EQ(debris[0][0].x, 180);
  EXPECT_EQ(debris[0][0].y, 70);
  enemy_slots[0].state = 0;
  skip_intro(3);
  for (int t = 0; t < 4; t++) frame();
  // After t drawings piece p has moved 5t + p·t(t−1)/2, right when odd, left when even.
  EXPECT_EQ(debris[0][0].x, 180 + 5 * 4 + 1 * 6);
  EXPECT_EQ(debris[0][31].x, 180 - 5 * 4 - 32 * 6);
  EXPECT_EQ(debris[0][31].y, 70);
}

// A countdown reaching 0 starts a 9-frame lunge; the attack lands in the 10th frame.
TEST_F(BattleTest, LungeOfNineFramesThenTheAttackLands) {
  make_wave({Member{.attack = 20, .interval = 50}});
  skip_intro(3);
  enemy_slots[0].attack_countdown = 1;
  double furthest = 0;
  for (int f = 1; f <= 9; f++) {
    ASSERT_TRUE(frame());
    ASSERT_EQ(player_hp, 100) << "frame " << f;
    ASSERT_EQ(enemy_slots[0].attack_countdown, 1 - f) << "the countdown goes on falling";
    furthest = std::max(furthest, enemy_slots[0].slide_x);
  }
  EXPECT_GT(furthest, 17);
  EXPECT_LT(furthest, 19);
  EXPECT_NEAR(enemy_slots[0].slide_x, 0, 1e-9);

  const auto sounds = frame_calls("play_sound");
  EXPECT_EQ(player_hp, 85);
  EXPECT_EQ(enemy_slots[0].attack_countdown, 50);
  EXPECT_EQ(enemy_slots[0].attack_phase, 0);
  EXPECT_EQ(motion, MOTION_HURT);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].v[0], ENEMY_SOUND);
  EXPECT_TRUE(sounds[1].v[0] == voices[0] || sounds[1].v[0] == voices[1]);

  frame();
  EXPECT_EQ(enemy_slots[0].attack_countdown, 49);
}

struct LandingCase {
  double attack;
  double hp_before;
  double hp_after;
  int phase_after;
  int row = ROW_FRONT;
  int kind = ATTACK_INDIRECT;
};
class Landing : public BattleTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, DamageIsAttackAboveDefenceAndZeroHpIsDefeat) {
  const LandingCase c = GetParam();
  make_wave({Member{.attack = c.attack, .interval = 50, .row = c.row, .kind = c.kind}});
  skip_intro(3);
  player_hp = c.hp_before;
  enemy_slots[0].attack_countdown = 2;
  frame();
  ASSERT_EQ(enemy_slots[0].attack_countdown, 1) << "counts down";
  enemy_slots[0].attack_countdown = 0;
  enemy_slots[0].attack_phase = 2 * M_PI;
  const auto sounds = frame_calls("play_sound");
  EXPECT_EQ(player_hp, c.hp_after);
  EXPECT_EQ(battle_phase, c.phase_after);
  EXPECT_EQ(motion, c.phase_after == 5 ? MOTION_DOWN : MOTION_HURT);
  // --classic has no sting.
  const size_t defeated = classic_screens ? 3u : 4u;
  ASSERT_EQ(sounds.size(), c.phase_after == 5 ? defeated : 2u) << "attack sound, hurt voice (, defeat voice and sting)";
  if (c.phase_after == 5) {
    EXPECT_EQ(sounds[2].v[0], voices[2]);
    if (!classic_screens) EXPECT_EQ(sounds[3].v[0], snd_defeat_sting);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Landing,
                         ::testing::Values(LandingCase{20, 100, 85, 3},   // 20 against defence 5
                                           LandingCase{5, 100, 100, 3},   // not above defence: no loss
                                           LandingCase{3, 100, 100, 3},
                                           LandingCase{20, 15, 0, 5},     // exactly to 0
                                           LandingCase{20, 4, 0, 5},      // below 0 is set to 0
                                           // the back row attacks from where it stands
                                           LandingCase{20, 100, 85, 3, ROW_BACK, ATTACK_INDIRECT}));

// One practice-mode fight frame under the sword in which a strike and a landed attack coincide:
// what is drawn and heard, in order, and the hurt motion winning over the strike's. Under --classic the
// strike is judged after the drawing, as it first was; else before it, so that it shows in its own frame.
class StrikeOrder : public BattleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StrikeOrder, StrikeAndLandingInOneFrameUnderTheSword) {
  const bool classic = GetParam();
  classic_screens = classic;
  make_wave({Member{.hp = 1000}, Member{.attack = 20, .interval = 50, .x = 300}});
  skip_intro(3);
  normal_mode = 0;
  setup_rings();
  for (RingLetter& r : ring_letters[0]) r.letter = 0;   // A
  for (RingLetter& r : ring_letters[1]) r.letter = 25;  // Z
  player_sp = 50;
  special_timer = 300;
  special_active = true;
  enemy_slots[1].attack_countdown = 0;
  enemy_slots[1].attack_phase = 2 * M_PI;
  kt::key_down(30);  // A
  kt::clear_calls();
  frame();

  const auto& calls = platform_calls();
  auto first = [&](auto match) {
    for (size_t i = 0; i < calls.size(); i++)
      if (match(calls[i])) return static_cast<int>(i);
    return -1;
  };
  auto image = [](int handle) { return [=](const PlatformCall& c) { return c.op == "draw_image" && c.v[2] == handle; }; };
  auto blend = [](int mode, int param) {
    return [=](const PlatformCall& c) { return c.op == "set_blend" && c.v[0] == mode && (mode == 0 || c.v[1] == param); };
  };
  auto sound = [](int handle) { return [=](const PlatformCall& c) { return c.op == "play_sound" && c.v[0] == handle; }; };
  const int background = first(image(battlefield_image()));
  if (!classic) {
    // The sword's own strike, heard before the field is drawn; the veil is the classic game's alone.
    const int strike = first(sound(snd_strike_sword));
    ASSERT_GE(strike, 0);
    ASSERT_GE(background, 0);
    EXPECT_LT(strike, background);
    EXPECT_EQ(motion, MOTION_HURT);
    EXPECT_EQ(player_hp, 85);
    EXPECT_EQ(ring_state[0], 2);
    return;
  }
  const int enemy = first(image(fake_enemy_image(0)));
  const int fighter = first([](const PlatformCall& c) {
    if (c.op != "draw_image") return false;
    for (int h : fighter_frames) if (h == c.v[2]) return true;
    return false;
  });
  const int veil = first(blend(DX_BLENDMODE_ALPHA, 64));
  const int veil_picture = first([](const PlatformCall& c) { return c.op == "draw_image_stretched" && c.v[4] == img_timer && c.v[3] == 480; });
  const int veil_off = veil < 0 ? -1 : veil + 2;
  const int letters = first(image(img_letter_target[0]));
  const int guide = first(blend(DX_BLENDMODE_ALPHA, 128));
  const int strike = first(sound(snd_lightning));
  const int attack = first(sound(ENEMY_SOUND));
  std::vector<int> order = {background, enemy, fighter, veil, veil_picture, veil_off, letters, guide, attack};
  order.insert(order.end() - 1, strike);
  for (int i : order) ASSERT_GE(i, 0);
  EXPECT_EQ(calls[veil_off].op, "set_blend");
  EXPECT_EQ(calls[veil_off].v[0], DX_BLENDMODE_NOBLEND);
  for (size_t i = 1; i < order.size(); i++) EXPECT_LT(order[i - 1], order[i]) << "step " << i;
  EXPECT_EQ(first(sound(snd_bom003)), -1) << "under the sword the strike sounds as lightning";
  EXPECT_EQ(motion, MOTION_HURT);
  EXPECT_EQ(player_hp, 85);
  EXPECT_EQ(ring_state[0], 2);
}

INSTANTIATE_TEST_SUITE_P(ClassicOrNot, StrikeOrder, ::testing::Bool());

TEST_F(BattleTest, DefeatBeatsVictoryInTheSameFrame) {
  make_wave({Member{}, Member{.attack = 50, .interval = 50}});
  skip_intro(3);
  // Slot 0's explosion ends in this frame and takes the last count; slot 1's attack lands after.
  enemy_slots[0].state = 0;
  start_explosion(0);
  for (Debris& d : debris[0]) d.tick = 16;
  enemies_alive = 1;
  player_hp = 10;
  enemy_slots[1].attack_countdown = 0;
  enemy_slots[1].attack_phase = 2 * M_PI;
  frame();
  EXPECT_EQ(enemies_alive, 0);
  EXPECT_EQ(player_hp, 0);
  EXPECT_EQ(battle_phase, 5);
  EXPECT_EQ(waves_won, 0);
}

TEST_F(BattleTest, PracticeModeStopsTheCountdown) {
  make_wave({Member{.interval = 1}});
  skip_intro(3);
  normal_mode = 0;
  for (int f = 0; f < 30; f++) frame();
  EXPECT_EQ(enemy_slots[0].attack_countdown, 1);
  EXPECT_EQ(player_hp, 100);
}

// Veil widths drawn per frame ("" when no veil).
static std::string veil_of_frame() {
  const auto veils = BattleTest::frame_calls("draw_image_stretched");
  for (const auto& v : veils)
    if (v.v[0] == 0 && v.v[1] == 0 && v.v[3] == 480 && v.v[4] == img_timer) return std::to_string(v.v[2]);
  return "";
}

TEST_F(BattleTest, SpecialSwordCostsAHundredSpAndStacks) {
  make_wave({Member{}});
  skip_intro(3);
  player_sp = 250;
  kt::tap(KEY_SPACE);
  kt::clear_calls();
  frame();
  EXPECT_EQ(player_sp, 150);
  EXPECT_TRUE(special_active);
  EXPECT_EQ(special_timer, 599);
  const auto blends = kt::calls_of("set_blend");
  ASSERT_EQ(blends.size(), 2u);
  EXPECT_EQ(blends[0].v[0], DX_BLENDMODE_ALPHA);
  EXPECT_EQ(blends[0].v[1], 64);
  EXPECT_EQ(blends[1].v[0], DX_BLENDMODE_NOBLEND);

  EXPECT_EQ(veil_of_frame(), "638");  // 599/600 of the width; the key is up again
  for (int f = 0; f < 8; f++) frame();
  kt::tap(KEY_SPACE);
  frame();
  EXPECT_EQ(player_sp, 50);
  EXPECT_EQ(special_timer, 1189);
  // Full width until fewer than 600 frames are left.
  for (int f = 0; f < 590; f++) ASSERT_EQ(veil_of_frame(), "640") << f;
  EXPECT_EQ(veil_of_frame(), "638");

  kt::tap(KEY_SPACE);  // 50 SP: nothing
  frame();
  EXPECT_EQ(player_sp, 50);
  EXPECT_EQ(special_timer, 597);
}

TEST_F(BattleTest, SpecialSwordEndsOnTheFirstFrameWithoutTimeLeft) {
  make_wave({Member{}});
  skip_intro(3);
  special_timer = 3;
  special_active = true;
  const std::string widths[] = {"3", "2", "1"};
  for (const std::string& w : widths) {
    EXPECT_EQ(veil_of_frame(), w);
    EXPECT_TRUE(special_active);
  }
  EXPECT_EQ(special_timer, 0);
  EXPECT_EQ(veil_of_frame(), "");
  EXPECT_FALSE(special_active);
}

TEST_F(BattleTest, SpFlashIsNineWhiteThenRunsOfTenEndingOnOneWhite) {
  make_wave({Member{}});
  skip_intro(3);
  sp_flash_state = 2;
  sp_flash_phase = 0;
  std::string pattern;
  for (int f = 0; f < 62; f++) {
    bool white = false;
    for (const auto& r : frame_calls("draw_rect"))
      white |= r.v[0] == 0 && r.v[1] == 0 && r.v[2] == 640 && r.v[3] == 480 && r.v[4] == colour_white;
    pattern += white ? 'W' : '.';
  }
  const std::string expected = std::string(9, 'W') + std::string(10, '.') + std::string(10, 'W') +
                               std::string(10, '.') + std::string(10, 'W') + std::string(10, '.') + "W..";
  EXPECT_EQ(pattern, expected);
  EXPECT_EQ(sp_flash_state, 1);
}

TEST_F(BattleTest, SpFlashStopsWhenHpIsGone) {
  make_wave({Member{}});
  skip_intro(3);
  sp_flash_state = 2;
  sp_flash_phase = 5;  // in a dark run
  player_hp = 0;
  frame();
  EXPECT_EQ(sp_flash_state, 1);
  EXPECT_EQ(sp_flash_phase, 0);
}
