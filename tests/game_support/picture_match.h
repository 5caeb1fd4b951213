// When a rendered frame matches its golden picture.
//
// The goldens are drawn on Debian 12; Debian 13 draws the same frames a little otherwise, in two ways:
//   - the antialiased menu font and the generated art (SDL_ttf 2.24 with FreeType 2.13; cairo 1.18 with
//     pixman 0.44) are off by at most 4 levels in a channel: about a thousand pixels of the title's
//     menu, a handful of a sprite's elsewhere;
//   - the black outline of the edged fonts gains or loses single pixels, each far off (up to 255
//     levels) but alone: 1 to 45 of them a frame, never three touching, and up to 263 on a screen full
//     of small text (the records' pages).
// A real fault is neither: a sprite one pixel off moves its whole outline, a changed letter changes a
// stroke, a wrong colour changes a whole shape; each makes a patch of touching pixels off.
// So a frame matches its golden when, counting a pixel off if some channel differs by more than
// kNearLevels:
//   - at most kMaxOffPixels pixels are off, and
//   - no off pixel touches (of its 8 neighbours) more than kMaxOffNeighbours off pixels.
// picture_match_test.cpp shows a sprite one pixel off, a changed letter (also one digit on a page full
// of small text) and a wrong colour still fail.
#pragma once
#include <cstdlib>
#include <vector>

namespace kt {

constexpr int kNearLevels = 4;
constexpr int kMaxOffPixels = 640;    // the worst frame between the releases has 263
constexpr int kMaxOffNeighbours = 1;  // a lone pixel or a pair, as the outlines differ

struct PictureDifference {
  int off = 0;           // pixels with a channel more than kNearLevels away
  int crowded = 0;       // off pixels touching more than kMaxOffNeighbours off pixels
  int first = -1;        // index of the first crowded pixel, or of the first off one
  bool matches() const { return off <= kMaxOffPixels && crowded == 0; }
};

// Pixels are 0xRRGGBB, row by row, width pixels a row; both pictures the same size.
inline PictureDifference compare_pictures(const std::vector<unsigned>& actual, const std::vector<unsigned>& expected,
                                          int width) {
  const int count = (int)(actual.size() < expected.size() ? actual.size() : expected.size());
  std::vector<char> off(count, 0);
  PictureDifference d;
  for (int i = 0; i < count; i++) {
    for (int shift = 0; shift <= 16; shift += 8) {
      if (std::abs((int)(actual[i] >> shift & 0xFF) - (int)(expected[i] >> shift & 0xFF)) > kNearLevels) off[i] = 1;
    }
    if (!off[i]) continue;
    d.off++;
    if (d.first < 0) d.first = i;
  }
  int first_crowded = -1;
  for (int i = 0; i < count; i++) {
    if (!off[i]) continue;
    const int x = i % width, y = i / width;
    int neighbours = 0;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        const int nx = x + dx, ny = y + dy;
        if ((dx || dy) && nx >= 0 && nx < width && ny >= 0 && ny * width + nx < count) neighbours += off[ny * width + nx];
      }
    if (neighbours <= kMaxOffNeighbours) continue;
    d.crowded++;
    if (first_crowded < 0) first_crowded = i;
  }
  if (first_crowded >= 0) d.first = first_crowded;
  return d;
}

}  // namespace kt
