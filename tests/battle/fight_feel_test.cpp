// How the fight answers beyond --classic: a blow shakes the whole picture, a strike stops the struck
// enemy's recoil for a moment while the clocks run on, a dead enemy goes in ink, not in 32 copies.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle_fixture.h"
#include "combatants/fight_feel.h"
#include "platform/control.h"
#include "shared/play_options.h"

using kt::frame;

namespace {

class FightFeelTest : public BattleTest {
 public:
  void SetUp() override {
    BattleTest::SetUp();
    classic_screens = false;
  }
};

// The mountains and the tree on the right: away from every sprite and from the screen's rim.
constexpr int PATCH_X = 460, PATCH_Y = 60, PATCH_W = 120, PATCH_H = 70;

std::vector<unsigned> patch(int dx, int dy) {
  std::vector<unsigned> out;
  for (int y = PATCH_Y; y < PATCH_Y + PATCH_H; y++)
    for (int x = PATCH_X; x < PATCH_X + PATCH_W; x++) out.push_back(platform_presented_pixel(x + dx, y + dy));
  return out;
}

// The offset (within 5 px each way) at which the presented picture holds `still` again; {99, 99} if none.
std::pair<int, int> shift_of(const std::vector<unsigned>& still) {
  for (int dy = -5; dy <= 5; dy++)
    for (int dx = -5; dx <= 5; dx++)
      if (patch(dx, dy) == still) return {dx, dy};
  return {99, 99};
}

// An enemy of a short countdown; the frames from its blow on, each one's shift of the picture.
std::vector<std::pair<int, int>> shifts_across_a_blow(int frames_after) {
  normal_mode = 1;
  BattleTest::make_wave({Member{.interval = 30}});
  BattleTest::skip_intro(PHASE_FIGHT);
  frame();
  const std::vector<unsigned> still = patch(0, 0);
  std::vector<std::pair<int, int>> shifts;
  const double hp = player_hp;
  for (int f = 0; f < 60 && player_hp == hp; f++) frame();
  EXPECT_LT(player_hp, hp) << "the blow landed";
  for (int f = 0; f < frames_after; f++) {
    frame();
    shifts.push_back(shift_of(still));
  }
  return shifts;
}

TEST_F(FightFeelTest, ABlowShakesTheWholePictureByTwoToFourPixelsForAboutASixthOfASecond) {
  const auto shifts = shifts_across_a_blow(14);
  int shaken = 0, largest = 0;
  for (size_t f = 0; f < shifts.size(); f++) {
    const auto [dx, dy] = shifts[f];
    ASSERT_NE(dx, 99) << "frame " << f << ": the picture is not the still one moved";
    if (dx != 0 || dy != 0) shaken++;
    largest = std::max({largest, std::abs(dx), std::abs(dy)});
    if (f >= 10) {
      EXPECT_EQ(shifts[f], std::make_pair(0, 0)) << "still again by frame " << f;
    }
  }
  EXPECT_GE(shaken, 6);
  EXPECT_LE(shaken, 10);
  EXPECT_GE(largest, 2);
  EXPECT_LE(largest, 4);
}

TEST_F(FightFeelTest, UnderClassicABlowMovesNothing) {
  classic_screens = true;
  for (const auto& s : shifts_across_a_blow(12)) EXPECT_EQ(s, std::make_pair(0, 0));
}

TEST_F(FightFeelTest, HitStopFreezesTheRecoilOnlyWhileTheCountdownRunsOn) {
  normal_mode = 1;
  make_wave({Member{.interval = 500}});
  skip_intro(PHASE_FIGHT);
  frame();
  feel_strike(0);
  queue_hit_wobble(0);
  const int countdown = enemy_slots[0].attack_countdown;
  std::vector<double> slides;
  for (int f = 0; f < 5; f++) {
    frame();
    slides.push_back(enemy_slots[0].slide_x);
  }
  // Three frames stopped, then the shake's first step (a sine's zero) and its second.
  for (int f = 0; f < 4; f++) EXPECT_EQ(slides[f], 0) << "frame " << f;
  EXPECT_LT(slides[4], 0) << "the recoil goes on after the stop";
  EXPECT_EQ(enemy_slots[0].attack_countdown, countdown - 5);
}

TEST_F(FightFeelTest, ADeadEnemyGoesInInkWithinTheExplosionsSeventeenFrames) {
  make_wave({Member{}, Member{.x = 300}});
  skip_intro(PHASE_FIGHT);
  enemy_slots[0].hp = 0;
  queue_hit_wobble(0);
  while (enemy_slots[0].state == SLOT_STRUCK) frame();
  enemy_slots[1].state = SLOT_GONE;
  enemies_alive = 1;
  for (int f = 1; f <= 16; f++) {
    int copies = 0;
    for (const auto& d : frame_calls("draw_image_stretched")) copies += d.v[4] == fake_enemy_image(0);
    for (const auto& d : game_calls("draw_image")) copies += d.v[2] == fake_enemy_image(0);
    ASSERT_LE(copies, 1) << "frame " << f;
  }
  frame();
  EXPECT_EQ(enemies_alive, 0);
}

}  // namespace
