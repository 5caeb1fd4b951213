// Small bars and marks: the countdown/veil gradient (timer.png) and the two hit marks (gauge.png, gauge2.png).
#include "art.h"

#include <cstring>

// The game draws the marks without their alpha, so each is an opaque ink tile carrying its sign.
static void paint_grid(cairo_surface_t* s, const char* const* rows, int w, int h) {
  cairo_surface_flush(s);
  for (int y = 0; y < h; y++) {
    uint32_t* row = pixel_row(s, y);
    for (int x = 0; x < w; x++) {
      Rgb c = INK;
      switch (rows[y][x]) {
        case 'v': c = VERMILION; break;
        case 'l': c = mix(VERMILION, WASHI, 0.55); break;
        case 'd': c = shade(VERMILION, 0.62); break;
        case 'g': c = GOLD; break;
        case 'y': c = mix(GOLD, WASHI, 0.6); break;
        case 'o': c = shade(OCHRE, 0.8); break;
        case 's': c = mix(WASHI, ICE, 0.35); break;
        case 'h': c = shade(VERMILION, 0.8); break;
        default: break;
      }
      row[x] = 0xFF000000u | ((uint32_t)(c.r * 255 + 0.5) << 16) | ((uint32_t)(c.g * 255 + 0.5) << 8) |
               (uint32_t)(c.b * 255 + 0.5);
    }
  }
  cairo_surface_mark_dirty(s);
}

static void make_gauges() {
  // A katana rising from the lower left: pale steel with a vermilion back, a gold guard across it, a
  // vermilion-wrapped hilt.
  static const char* const sword[8] = {
      ".......s",  //
      "......sv",  //
      ".....sv.",  //
      "....sv..",  //
      ".g.sv...",  //
      "..g.....",  //
      ".h.g....",  //
      "h.......",
  };
  // A zig-zag bolt.
  static const char* const bolt[8] = {
      "....ygg.",  //
      "...ygg..",  //
      "..ygg...",  //
      ".yggggg.",  //
      "....gg..",  //
      "...gg...",  //
      "..gg....",  //
      ".g......",
  };
  cairo_surface_t* s = new_surface(8, 8);
  paint_grid(s, sword, 8, 8);
  save_png(s, out_root + "/enemy/gauge.png");
  paint_grid(s, bolt, 8, 8);
  save_png(s, out_root + "/enemy/gauge2.png");
  cairo_surface_destroy(s);
}

static void make_timer() {
  const int w = 64, h = 8;
  cairo_surface_t* s = new_surface(w, h);
  cairo_surface_flush(s);
  // Row tints: a bright lip two rows deep (a 3-pixel bar samples row 0 or 1), the body, a darker foot.
  const double lift[h] = {0.5, 0.3, 0.1, 0, 0, -0.08, -0.16, -0.24};
  for (int y = 0; y < h; y++) {
    uint32_t* row = pixel_row(s, y);
    for (int x = 0; x < w; x++) {
      double t = x / double(w - 1);
      Rgb c = mix(VERMILION, GOLD, t * t * (3 - 2 * t));
      c = lift[y] >= 0 ? mix(c, WASHI, lift[y]) : shade(c, 1 + lift[y]);
      row[x] = 0xFF000000u | ((uint32_t)(c.r * 255 + 0.5) << 16) | ((uint32_t)(c.g * 255 + 0.5) << 8) |
               (uint32_t)(c.b * 255 + 0.5);
    }
  }
  cairo_surface_mark_dirty(s);
  save_png(s, out_root + "/bg/timer.png");
  cairo_surface_destroy(s);
}

void make_marks() {
  make_gauges();
  make_timer();
}
