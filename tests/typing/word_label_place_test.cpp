// A word label keeps clear of what lies under its spot (another enemy's countdown bar, the FPS
// readout), stays on the screen, and stays put when nothing is in the way.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "typing/word_label_place.h"

namespace {

struct Case {
  const char* what;
  int w, h, cx, y;
  std::vector<LabelBox> avoid;
};

TEST(WordLabelPlace, ClearOfEveryBoxAndOnTheScreen) {
  const LabelBox fps = {0, 0, 70, 20};
  const Case cases[] = {
      {"the second enemy's label over the first one's countdown bar", 90, 20, 215, 146, {{100, 150, 201, 156}}},
      {"an enemy off the left edge: its label under the FPS readout", 90, 20, -30, 4, {fps}},
      {"an enemy near the right edge, a bar and a label beside it", 120, 20, 630, 100,
       {{540, 110, 640, 116}, {400, 90, 520, 110}}},
      {"a box on every side of the spot", 60, 20, 300, 200,
       {{250, 195, 350, 205}, {230, 180, 260, 230}, {340, 180, 370, 230}}},
  };
  for (const Case& c : cases) {
    const LabelBox at = place_word_label(c.w, c.h, c.cx, c.y, c.avoid);
    EXPECT_EQ(at.x2 - at.x1, c.w) << c.what;
    EXPECT_EQ(at.y2 - at.y1, c.h) << c.what;
    EXPECT_GE(at.x1, 0) << c.what;
    EXPECT_GE(at.y1, 0) << c.what;
    EXPECT_LE(at.x2, SCREEN_W) << c.what;
    EXPECT_LE(at.y2, SCREEN_H) << c.what;
    for (const LabelBox& b : c.avoid) EXPECT_FALSE(boxes_overlap(at, b)) << c.what;
    // Near its enemy: within a label's size of the spot it asked for.
    EXPECT_LE(std::abs((at.x1 + at.x2) / 2 - std::clamp(c.cx, c.w / 2, SCREEN_W - c.w / 2)), c.w) << c.what;
    EXPECT_LE(std::abs(at.y1 - c.y), 3 * c.h) << c.what;
  }
}

TEST(WordLabelPlace, AskedSpotWhenClearOrWhenNothingIs) {
  const LabelBox free_spot = place_word_label(80, 20, 300, 200, {{0, 0, 50, 20}, {300, 230, 400, 236}});
  EXPECT_EQ(free_spot.x1, 260);
  EXPECT_EQ(free_spot.y1, 200);
  // The whole screen covered: the label stays where it asked rather than wandering off.
  const LabelBox covered = place_word_label(80, 20, 300, 200, {{0, 0, SCREEN_W, SCREEN_H}});
  EXPECT_EQ(covered.x1, 260);
  EXPECT_EQ(covered.y1, 200);
}

}  // namespace
