// The keyboard tracker and the shared menu cursor: repeat timing, wrap-around, the blocking rules.
#include "shared/keyboard.h"
#include "support/harness.h"

namespace {

struct Step {
  std::vector<int> down;  // keys down in this frame
};

// Runs frames of held keys through the tracker and the cursor; returns cursor per frame and clicks.
struct CursorRun {
  std::vector<int> cursor;
  int clicks = 0;
};

// Each inner vector is one frame. The snapshot is rebuilt from zero every time, so a key missing
// from a frame counts as released. cursor[f] holds the position after frame f, not before it.
CursorRun run_cursor(int start, int last_index, const std::vector<std::vector<int>>& frames) {
  EXPECT_TRUE(kt::start_platform(1));
  // The hold counters are global. Without this reset, a key still down at the end of one run would
  // start the next with an old count.
  reset_keyboard_state();
  CursorRun out;
  int cursor = start;
  for (const auto& keys : frames) {
    char snapshot[256] = {};
    for (int k : keys) snapshot[k] = 1;
    // The tracker must run first: move_menu_cursor gets no snapshot, and a fresh press has to move
    // the cursor in its own frame.
    update_key_tracker(snapshot);
    int before = platform_count_calls("play_sound");
    move_menu_cursor(cursor, last_index);
    out.clicks += platform_count_calls("play_sound") - before;
    out.cursor.push_back(cursor);
  }
  platform_end();
  return out;
}

std::vector<std::vector<int>> held(std::vector<int> keys, int n) { return std::vector(n, keys); }

TEST(KeyTracker, CountsConsecutiveFramesAndDropsToZero) {
  reset_keyboard_state();
  char down[256] = {}, up[256] = {};
  down[KEY_A] = 1;
  update_key_tracker(down);
  EXPECT_EQ(key_hold[KEY_A], 1);
  update_key_tracker(down);
  update_key_tracker(down);
  EXPECT_EQ(key_hold[KEY_A], 3);
  update_key_tracker(up);
  EXPECT_EQ(key_hold[KEY_A], 0);
}

// The hold count in frame f is f + 1, so the repeats fall at counts 32, 36 and 40. Forty frames
// are just enough to reach the third.
TEST(MenuCursor, HeldKeyRepeatsAtFrames0_31_35_39) {
  for (int key : {KEY_W, KEY_UP}) {
    CursorRun r = run_cursor(3, 6, held({key}, 40));
    std::vector<int> moves;
    for (size_t f = 0; f < r.cursor.size(); ++f)
      if (r.cursor[f] != (f == 0 ? 3 : r.cursor[f - 1])) moves.push_back(static_cast<int>(f));
    EXPECT_EQ(moves, (std::vector<int>{0, 31, 35, 39})) << "key " << key;
    EXPECT_EQ(r.cursor.back(), 6) << "3 -> 2 -> 1 -> 0 -> 6";
    EXPECT_EQ(r.clicks, 4);
  }
}

TEST(MenuCursor, CasesOfOneFrame) {
  struct Case {
    const char* name;
    int start, last;
    std::vector<std::vector<int>> frames;
    // Clicks show moves that the end position hides: W with S goes 3 -> 2 -> 3, ending where it
    // began but with two clicks.
    int end, clicks;
  } cases[] = {
      {"up wraps to the last item", 0, 6, {{KEY_W}}, 6, 1},
      {"down wraps to item 0", 1, 1, {{KEY_S}}, 0, 1},
      {"W and S together: up then down", 3, 6, {{KEY_W, KEY_S}}, 3, 2},
      {"UP and DOWN together: only down", 3, 6, {{KEY_UP, KEY_DOWN}}, 4, 1},
      {"DOWN held blocks UP", 3, 6, {{KEY_DOWN}, {KEY_DOWN, KEY_UP}}, 4, 1},
      {"W held does not block S", 3, 6, {{KEY_W}, {KEY_W, KEY_S}}, 3, 2},
      {"W and UP held block S", 3, 6, {{KEY_W, KEY_UP}, {KEY_W, KEY_UP, KEY_S}}, 2, 1},
      {"S held does not block W... nor DOWN alone without S", 3, 6, {{KEY_S}, {KEY_S, KEY_W}}, 3, 2},
      {"a second key of the same direction moves at once", 3, 6, {{KEY_W}, {KEY_W, KEY_UP}}, 1, 2},
  };
  for (const auto& c : cases) {
    CursorRun r = run_cursor(c.start, c.last, c.frames);
    EXPECT_EQ(r.cursor.back(), c.end) << c.name;
    EXPECT_EQ(r.clicks, c.clicks) << c.name;
  }
}

TEST(MenuCursor, UpHeldWhileDownPressedHoldsBackTheUpRepeat) {
  std::vector<std::vector<int>> frames = held({KEY_UP}, 10);
  auto both = held({KEY_UP, KEY_DOWN}, 40);
  frames.insert(frames.end(), both.begin(), both.end());
  CursorRun r = run_cursor(3, 6, frames);
  // frame 0 up (2), frame 10 down (3), then only DOWN repeats from its own counter: 10+31, +35, +39, +43
  EXPECT_EQ(r.cursor[9], 2);
  EXPECT_EQ(r.cursor[10], 3);
  // UP alone would have repeated at frames 31, 35 and 39, so a cursor still at 3 shows that DOWN
  // held all three back.
  EXPECT_EQ(r.cursor[40], 3);
  EXPECT_EQ(r.cursor[41], 4);
  // Two first presses, then DOWN's repeats at frames 41, 45 and 49. Frame 49 is the last one, so
  // +43 is not reached.
  EXPECT_EQ(r.clicks, 2 + 3);
}

TEST(MenuCursor, RepeatCounterCarriesOverBetweenMenus) {
  ASSERT_TRUE(kt::start_platform(1));
  // This is the only reset. The second loop must inherit the counts of the first, which is why
  // run_cursor, with its own reset, is not used here.
  reset_keyboard_state();
  char snapshot[256] = {};
  snapshot[KEY_S] = 1;
  int title = 0, prebattle = 0;
  for (int f = 0; f < 20; ++f) {
    update_key_tracker(snapshot);
    move_menu_cursor(title, 6);
  }
  int first_repeat = -1;
  // The first loop leaves the count at 20, so frame f here has count 21 + f, and f = 11 gives 32,
  // the first repeat.
  for (int f = 0; f < 20 && first_repeat < 0; ++f) {
    update_key_tracker(snapshot);
    int before = prebattle;
    move_menu_cursor(prebattle, 1);
    if (prebattle != before) first_repeat = f;
  }
  EXPECT_EQ(first_repeat, 11) << "the counter goes on from 19, repeating when it passes 30";
  platform_end();
}

}  // namespace
