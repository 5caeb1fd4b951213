// The desktop's icon set (hicolor/NxN/apps/kentouki.png): the window icon's design drawn at each size,
// and a plainer mark at the sizes where the title character would blur into a grey blob.
#include <cmath>
#include <string>

#include "art.h"

namespace {

// The mark for 16 and 32 pixels, in whole pixels: the ink tile and the vermilion sun of the large icon,
// crossed by one white blade with a gold guard, each shape a few pixels wide so it stays a shape.
void draw_small_icon(cairo_t* cr, int n) {
  const double u = n / 16.0;  // one pixel of the 16-pixel icon
  const double r = 3 * u;
  rounded_square_path(cr, n, r);
  set_rgb(cr, shade(INDIGO, 0.7));
  cairo_fill(cr);

  cairo_arc(cr, n / 2.0, n / 2.0, 6.5 * u, 0, 2 * M_PI);
  set_rgb(cr, GOLD);
  cairo_fill(cr);
  cairo_arc(cr, n / 2.0, n / 2.0, 5.5 * u, 0, 2 * M_PI);
  set_rgb(cr, VERMILION);
  cairo_fill(cr);

  // The blade from the lower left to the upper right: an ink edge under a washi core.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 5 * u, 11 * u);
  cairo_line_to(cr, 13.5 * u, 2.5 * u);
  set_rgb(cr, INK);
  cairo_set_line_width(cr, 3 * u);
  cairo_stroke_preserve(cr);
  set_rgb(cr, WASHI);
  cairo_set_line_width(cr, 1.5 * u);
  cairo_stroke(cr);
  // The guard across it and the ink hilt below.
  cairo_move_to(cr, 3 * u, 10 * u);
  cairo_line_to(cr, 6 * u, 13 * u);
  set_rgb(cr, GOLD);
  cairo_set_line_width(cr, 2 * u);
  cairo_stroke(cr);
  cairo_move_to(cr, 4 * u, 12 * u);
  cairo_line_to(cr, 2 * u, 14 * u);
  set_rgb(cr, INK);
  cairo_set_line_width(cr, 2 * u);
  cairo_stroke(cr);
}

}  // namespace

void make_desktop_icons() {
  // Drawn afresh at each size rather than scaled from icon.png, so large icons stay sharp.
  for (int n : {16, 32, 48, 64, 128, 256}) {
    cairo_surface_t* s = new_surface(n, n);
    cairo_t* cr = cairo_create(s);
    if (n <= 32) {
      draw_small_icon(cr, n);
    } else {
      cairo_scale(cr, n / 64.0, n / 64.0);
      draw_window_icon(cr);
    }
    cairo_destroy(cr);
    const std::string size = std::to_string(n) + "x" + std::to_string(n);
    save_png(s, out_root + "/hicolor/" + size + "/apps/kentouki.png");
    cairo_surface_destroy(s);
  }
}
