// Checks the painted fighter sheets and enemy pictures in the run folder: sizes, no empty cells,
// one feet baseline across the played motions, strikes that differ, enemy canvases as the roster says,
// and nothing cut off at the edge of a cell or a canvas.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string RUN = KT_RUN_DIR;
constexpr int CW = 144, CH = 96;
constexpr int OPAQUE = 128;  // alpha from which a pixel counts as drawn (soft shadows and glows stay below)
constexpr int VISIBLE = 32;  // alpha from which a pixel sliced by an edge would show as a straight cut

struct Image {
  cairo_surface_t* s = nullptr;
  explicit Image(const std::string& path) {
    s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      s = nullptr;
    } else {
      cairo_surface_flush(s);
    }
  }
  ~Image() {
    if (s) cairo_surface_destroy(s);
  }
  int w() const { return cairo_image_surface_get_width(s); }
  int h() const { return cairo_image_surface_get_height(s); }
  unsigned px(int x, int y) const {
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const unsigned*>(row)[x];
  }
  int alpha(int x, int y) const { return px(x, y) >> 24; }
};

struct Box {
  int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box opaque_box(const Image& im, int x0, int y0, int w, int h) {
  Box b;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (im.alpha(x0 + x, y0 + y) >= OPAQUE) {
        b.count++;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

std::string sheet_path(int n) { return RUN + "/material/graphic/player/$Fighter_" + std::to_string(n) + ".png"; }

TEST(FighterSheets, EverySheetIsFourByFourCellsAndNoCellIsEmpty) {
  for (int n : {1, 2, 3, 4, 10, 11, 20, 40}) {
    Image im(sheet_path(n));
    ASSERT_TRUE(im.s) << sheet_path(n);
    ASSERT_EQ(im.w(), 576) << n;
    ASSERT_EQ(im.h(), 384) << n;
    for (int c = 0; c < 16; c++) {
      Box b = opaque_box(im, (c % 4) * CW, (c / 4) * CH, CW, CH);
      // A whole figure, not a stray mark.
      EXPECT_GT(b.count, 600) << "sheet " << n << " cell " << c;
      EXPECT_GT(b.bottom - b.top, 20) << "sheet " << n << " cell " << c;
    }
  }
}

struct Motion {
  int sheet, row;
  int airborne[4];  // 1: leaping cell, drawn above the ground; 2: lying cell
};
// The rows the battle plays: idle, the eight cuts, hurt, down.
const Motion PLAYED[] = {
    {20, 0, {0, 0, 0, 0}}, {10, 0, {0, 0, 0, 0}}, {10, 1, {0, 0, 0, 0}}, {10, 2, {0, 0, 0, 0}},
    {10, 3, {0, 0, 0, 0}}, {11, 0, {0, 0, 0, 0}}, {11, 1, {0, 0, 0, 0}}, {11, 2, {0, 0, 0, 0}},
    {11, 3, {0, 1, 1, 0}}, {3, 0, {0, 0, 0, 0}},  {3, 3, {0, 0, 0, 2}},
};

TEST(FighterSheets, PlayedMotionsKeepTheFeetOnOneBaseline) {
  Image idle(sheet_path(20));
  ASSERT_TRUE(idle.s);
  Box ref = opaque_box(idle, 0, 0, CW, CH);
  // Standing near the bottom of the cell, about 80 pixels tall.
  EXPECT_GE(ref.bottom, 86);
  EXPECT_GE(ref.bottom - ref.top, 70);
  EXPECT_LE(ref.bottom - ref.top, 92);
  for (const Motion& m : PLAYED) {
    Image im(sheet_path(m.sheet));
    ASSERT_TRUE(im.s);
    for (int c = 0; c < 4; c++) {
      Box b = opaque_box(im, c * CW, m.row * CH, CW, CH);
      std::string where = "sheet " + std::to_string(m.sheet) + " row " + std::to_string(m.row) + " cell " +
                          std::to_string(c);
      if (m.airborne[c] == 1) {
        EXPECT_LT(b.bottom, ref.bottom - 4) << where << " should be off the ground";
      } else if (m.airborne[c] == 2) {
        EXPECT_NEAR(b.bottom, ref.bottom, 2) << where;
        EXPECT_GT(b.right - b.left, b.bottom - b.top) << where << " should lie flat";
        // Lying on the ground along its length, not propped up on a point: nearly every column of the figure
        // comes down to within 10 pixels of the ground.
        int columns = 0, grounded = 0;
        for (int x = 0; x < CW; x++) {
          Box col = opaque_box(im, c * CW + x, m.row * CH, 1, CH);
          if (!col.count) continue;
          columns++;
          grounded += col.bottom >= b.bottom - 10;
        }
        EXPECT_GE(grounded, columns * 85 / 100) << where << " should rest on the ground";
      } else {
        EXPECT_NEAR(b.bottom, ref.bottom, 2) << where;
      }
    }
  }
}

// Share of drawn pixels that differ between two cells.
double cell_difference(const Image& a, int ca, const Image& b, int cb) {
  int drawn = 0, differ = 0;
  for (int y = 0; y < CH; y++)
    for (int x = 0; x < CW; x++) {
      bool pa = a.alpha((ca % 4) * CW + x, (ca / 4) * CH + y) >= OPAQUE;
      bool pb = b.alpha((cb % 4) * CW + x, (cb / 4) * CH + y) >= OPAQUE;
      drawn += pa || pb;
      differ += pa != pb;
    }
  return drawn ? (double)differ / drawn : 0;
}

TEST(FighterSheets, TheEightCutsAndTheBreathDiffer) {
  Image s10(sheet_path(10)), s11(sheet_path(11)), idle(sheet_path(20));
  ASSERT_TRUE(s10.s && s11.s && idle.s);
  // The third cell of each cut carries the stroke; no two may be the same picture.
  for (int i = 0; i < 8; i++)
    for (int j = i + 1; j < 8; j++) {
      const Image& a = i < 4 ? s10 : s11;
      const Image& b = j < 4 ? s10 : s11;
      EXPECT_GT(cell_difference(a, (i % 4) * 4 + 2, b, (j % 4) * 4 + 2), 0.2) << "cuts " << i << " and " << j;
    }
  // Idle breathing moves, but only a little.
  double breath = cell_difference(idle, 0, idle, 1);
  EXPECT_GT(breath, 0.01);
  EXPECT_LT(breath, 0.4);
}

TEST(FighterSheets, NoCellTouchesItsTopOrSideEdges) {
  // A raised blade, a leap or a blade's tip that reaches the top or a side of its cell is cut off flat
  // there. The bottom is the ground the feet and their shadow stand on.
  for (int n : {1, 2, 3, 4, 10, 11, 20, 40}) {
    Image im(sheet_path(n));
    ASSERT_TRUE(im.s) << sheet_path(n);
    for (int c = 0; c < 16; c++) {
      int touching = 0;
      for (int y = 0; y < CH; y++)
        for (int x = 0; x < CW; x++) {
          const bool edge = y < 2 || x < 2 || x >= CW - 2;
          touching += edge && im.alpha((c % 4) * CW + x, (c / 4) * CH + y) > VISIBLE;
        }
      EXPECT_EQ(touching, 0) << "sheet " << n << " cell " << c << " (row " << c / 4 << ", column " << c % 4 << ")";
    }
  }
}

struct Enemy {
  const char* file;
  int size;
};
const Enemy ROSTER[31] = {
    {"hitodama_blue.png", 48},     {"hitodama_red.png", 52},      {"hitodama_gold.png", 56},
    {"kappa.png", 64},             {"kappa_elder.png", 72},       {"karakasa.png", 64},
    {"karakasa_tattered.png", 72}, {"chochin.png", 64},           {"bakeneko.png", 64},
    {"nekomata.png", 80},          {"kitsune.png", 72},           {"kyubi.png", 120},
    {"karasu_tengu.png", 72},      {"yamabushi_tengu.png", 84},   {"tengu_lord.png", 120},
    {"tsuchigumo_young.png", 64},  {"tsuchigumo.png", 96},        {"nurikabe.png", 96},
    {"nurikabe_stone.png", 104},   {"yuki_onna.png", 84},         {"yuki_onna_elder.png", 92},
    {"tsurara.png", 56},           {"oni_red.png", 96},           {"oni_blue.png", 96},
    {"oni_black.png", 104},        {"oni_chief.png", 128},        {"gashadokuro.png", 150},
    {"raijin.png", 110},           {"fujin.png", 110},            {"orochi_head.png", 100},
    {"orochi.png", 160},
};

TEST(EnemyPictures, CanvasesMatchTheRosterAndAreFilledOnATransparentGround) {
  for (const Enemy& e : ROSTER) {
    std::string path = RUN + "/material/graphic/enemy/" + e.file;
    Image im(path);
    ASSERT_TRUE(im.s) << path;
    EXPECT_EQ(im.w(), e.size) << e.file;
    EXPECT_EQ(im.h(), e.size) << e.file;
    Box b = opaque_box(im, 0, 0, im.w(), im.h());
    // The silhouette spans most of the canvas...
    EXPECT_GE(b.right - b.left + 1, e.size * 7 / 10) << e.file;
    EXPECT_GE(b.bottom - b.top + 1, e.size * 7 / 10) << e.file;
    EXPECT_GT(b.count, e.size * e.size / 4) << e.file;
    // ...on a see-through ground, not a filled square.
    int clear = 0;
    for (int y = 0; y < im.h(); y++)
      for (int x = 0; x < im.w(); x++) clear += im.alpha(x, y) == 0;
    EXPECT_GT(clear, e.size * e.size / 10) << e.file;
  }
}

TEST(EnemyPictures, NothingIsCutOffAtTheCanvasEdge) {
  // Every picture keeps a clear two-pixel margin: horns, tails, legs and wings end inside the canvas.
  for (const Enemy& e : ROSTER) {
    Image im(RUN + "/material/graphic/enemy/" + e.file);
    ASSERT_TRUE(im.s) << e.file;
    int cut = 0;
    for (int y = 0; y < im.h(); y++)
      for (int x = 0; x < im.w(); x++) {
        bool margin = x < 2 || y < 2 || x >= im.w() - 2 || y >= im.h() - 2;
        cut += margin && im.alpha(x, y) > VISIBLE;
      }
    EXPECT_EQ(cut, 0) << e.file;
  }
}

}  // namespace
