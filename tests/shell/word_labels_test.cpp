// The word labels of a seeded 言葉三 run, every frame of it: none covers another label, a ring, a
// countdown bar or the FPS readout, none leaves the screen, and the rings of two enemies never touch.
#include <cstdio>
#include <string>

#include "battle/battle_flow.h"
#include "combatants/wave.h"
#include "game_support/game_harness.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "shell/autoplay.h"
#include "title/title.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"

namespace {

std::string box_text(const LabelBox& b) {
  char text[64];
  std::snprintf(text, sizeof text, " (%d,%d)-(%d,%d)", b.x1, b.y1, b.x2, b.y2);
  return text;
}

// The picture of a ring letter as drawn: 14 x 20 pixels about its centre.
LabelBox letter_box(int slot, const RingLetter& r) {
  // The scale shrinks or spreads only the letter's offset from the enemy, while the picture keeps
  // its size. With the enemy at x = 100, dx = 20 and a scale of 0.5, the box runs from 100 + 10 -
  // 7 = 103 to 117.
  const double s = word_ring_scale(slot);
  const int x = (int)(enemy_slots[slot].x + r.dx * s - 7), y = (int)(enemy_slots[slot].y + r.dy * s - 10);
  return {x, y, x + 14, y + 20};
}

TEST(WordLabels, NoneCoversAnotherOrLeavesTheScreenInAWholeRun) {
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(kt::start_game(seed));
    fps_shown = true;
    ASSERT_TRUE(autoplay_configure("5:0.95:human:whole"));
    autoplay_seed(seed);
    // One frame on the title has to pass before the stage starts, because the word list is read
    // behind it.
    kt::frame();
    start_stage(STAGE_WORDS_FIRST + 2);
    long labelled = 0, boss_frames = 0;
    // The frame count is only a cap; leaving the battle scene or a defeat ends the loop sooner.
    for (int f = 0; f < 20000 && scene == SCENE_BATTLE && battle_phase != PHASE_DEFEAT; f++) {
      kt::frame();
      if (battle_phase != PHASE_FIGHT) continue;
      const std::vector<LabelBox>& labels = word_labels_drawn;
      const std::vector<LabelBox> obstacles = word_label_obstacles();
      labelled += labels.size();
      // Four waves won means the fifth is being fought. Frames with fewer than two labels don't
      // count, since no label there could cover another.
      if (waves_won == 4 && labels.size() >= 2) boss_frames++;
      for (size_t i = 0; i < labels.size(); i++) {
        const LabelBox& a = labels[i];
        // x2 and y2 lie one past the last pixel, so a label may end exactly at SCREEN_W or
        // SCREEN_H.
        ASSERT_TRUE(a.x1 >= 0 && a.y1 >= 0 && a.x2 <= SCREEN_W && a.y2 <= SCREEN_H) << "frame " << f << box_text(a);
        for (size_t j = i + 1; j < labels.size(); j++)
          ASSERT_FALSE(boxes_overlap(a, labels[j])) << "frame " << f << box_text(a) << box_text(labels[j]);
        for (const LabelBox& b : obstacles)
          ASSERT_FALSE(boxes_overlap(a, b)) << "frame " << f << box_text(a) << " covers " << box_text(b);
      }
      for (int i = 0; i < 5; i++)
        for (int j = i + 1; j < 5; j++) {
          if (enemy_slots[i].row != ROW_FRONT || enemy_slots[j].row != ROW_FRONT || ring_state[i] == RING_NONE ||
              ring_state[j] == RING_NONE)
            continue;
          for (const RingLetter& a : ring_letters[i])
            for (const RingLetter& b : ring_letters[j]) {
              const LabelBox la = letter_box(i, a), lb = letter_box(j, b);
              // One box grows by a pixel on each side, so letters that merely share an edge fail
              // too: a box ending at x = 117 reaches 118 and overlaps one starting at 117.
              ASSERT_FALSE(boxes_overlap({la.x1 - 1, la.y1 - 1, la.x2 + 1, la.y2 + 1}, lb))
                  << "frame " << f << ": the rings of slots " << i << " and " << j << " touch";
            }
        }
    }
    EXPECT_EQ(waves_won, 5) << "the run reaches its end";
    // The checks above pass trivially on frames without labels, so these totals prove that there
    // was something to compare.
    EXPECT_GT(labelled, 1000);
    EXPECT_GT(boss_frames, 100) << "the boss wave's labels were looked at";
    kt::stop_game();
  }
}

}  // namespace
