// The word labels' placement: candidate spots beside each box in the way, the nearest clear one wins.
#include "typing/word_label_place.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

bool boxes_overlap(const LabelBox& a, const LabelBox& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

constexpr int LABEL_MARGIN = 2;  // from the screen's edge and from a box in the way

LabelBox place_word_label(int w, int h, int cx, int y, const std::vector<LabelBox>& avoid, bool* clear,
                          const LabelNear* near) {
  auto on_screen = [&](int x, int top) {
    x = std::clamp(x, LABEL_MARGIN, std::max(LABEL_MARGIN, SCREEN_W - LABEL_MARGIN - w));
    top = std::clamp(top, LABEL_MARGIN, std::max(LABEL_MARGIN, SCREEN_H - LABEL_MARGIN - h));
    return LabelBox{x, top, x + w, top + h};
  };
  const LabelBox asked = on_screen(cx - w / 2, y);
  // The spot itself, and each box's sides: a clear spot, if any, touches one of them.
  std::vector<int> xs = {asked.x1}, ys = {asked.y1};
  for (const LabelBox& b : avoid) {
    xs.push_back(b.x2 + LABEL_MARGIN);
    xs.push_back(b.x1 - LABEL_MARGIN - w);
    ys.push_back(b.y2 + LABEL_MARGIN);
    ys.push_back(b.y1 - LABEL_MARGIN - h);
  }
  LabelBox best = asked;
  long best_cost = -1;
  for (int x : xs)
    for (int top : ys) {
      const LabelBox c = on_screen(x, top);
      if (std::any_of(avoid.begin(), avoid.end(), [&](const LabelBox& b) { return boxes_overlap(c, b); })) continue;
      if (near && std::max({c.x1 - near->x, near->x - c.x2, c.y1 - near->y, near->y - c.y2}) > near->reach) continue;
      const int dx = std::abs(c.x1 - asked.x1), dy = c.y1 - asked.y1;
      const long cost = dx * 2L + (dy < 0 ? -dy : dy * 3L);
      if (best_cost < 0 || cost < best_cost) {
        best = c;
        best_cost = cost;
      }
    }
  if (clear) *clear = best_cost >= 0;
  return best;
}
