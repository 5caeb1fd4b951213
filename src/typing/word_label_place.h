// Where a word's label sits above its enemy: the spot it asks for, or the nearest one clear of what it
// must not cover (other enemies' countdown bars and rings, the labels already placed, the FPS readout).
#pragma once
#include <vector>

struct LabelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x2 and y2 just past the box
};

bool boxes_overlap(const LabelBox& a, const LabelBox& b);

// A label of w x h pixels, centred on cx with its top at y, kept on the screen: that spot when nothing
// in `avoid` lies under it, else the clear spot nearest to it (a step up costs less than one aside or
// down, so the word stays above its enemy's ring); the asked spot when none is clear (*clear false).
// Given `near`, only spots within near->reach pixels of (near->x, near->y) (its enemy) count as clear.
struct LabelNear {
  int x, y, reach;
};
LabelBox place_word_label(int w, int h, int cx, int y, const std::vector<LabelBox>& avoid, bool* clear = nullptr,
                          const LabelNear* near = nullptr);
