// Spirit yokai: will-o'-wisps, umbrella and lantern ghosts, the icicle and the snow women.
#include <cmath>

#include "enemies.h"
#include "paint.h"

namespace {

// x and y are the centre of the left eye, and gap is the distance to the right one. The white
// highlight is placed from r, a quarter of r right and 0.4 r up, so r 4.2 puts it 1.05 right and
// 1.68 up. It must follow the dark fill or it would vanish.
void face_dots(cairo_t* cr, double x, double y, double r, double gap) {
  for (int i = 0; i < 2; i++) {
    path_ellipse(cr, x + i * gap, y, r * 0.75, r);
    set_rgb(cr, INK);
    cairo_fill(cr);
    cairo_arc(cr, x + i * gap + r * 0.25, y - r * 0.4, r * 0.3, 0, 2 * M_PI);
    set_rgb(cr, {1, 1, 1});
    cairo_fill(cr);
  }
}

}  // namespace

// v indexes three tables of three colours, so it must be 0 to 2. The flame is layered from the
// back: glow, for v 2 the extra tail, the outer drop, a translucent core, then the small flames
// and the face.
void paint_wisp(cairo_t* cr, int v) {
  Rgb outer[3] = {INDIGO, VERMILION, OCHRE};
  Rgb mid[3] = {ICE, hex(0xF08A3C), GOLD};
  Rgb core[3] = {hex(0xEAF8FB), hex(0xFFE9B0), hex(0xFFF6D8)};
  glow(cr, 54, 56, 38, mid[v], 0.55);
  if (v == 2) {  // a second, fainter tail for the quick one
    path_drop(cr, 50, 64, 16, 8, 40);
    ink_fill_radial(cr, core[v], mid[v], 48, 62, 24);
  }
  path_drop(cr, 56, 60, 27, 10, 6);
  ink_fill_radial(cr, core[v], outer[v], 60, 64, 40);
  path_drop(cr, 60, 64, 16, 34, 30);
  set_rgb(cr, core[v], 0.75);
  cairo_fill(cr);
  if (v >= 1) {  // licking flames
    for (int i = 0; i < 3; i++) {
      // The small flames sit on a ring of radius 26 round {56, 60}, at 200, 250 and 300 degrees.
      // Each tip goes 12 further out, then 6 left and 6 up, which bends it the way of the main
      // tail: the first has its body at {31.6, 51.1} and its tip at {14.3, 41}.
      double a = deg2rad(200 + i * 50);
      double x = 56 + std::cos(a) * 26, y = 60 + std::sin(a) * 26;
      path_drop(cr, x, y, 4.5, x + std::cos(a) * 12 - 6, y + std::sin(a) * 12 - 6);
      ink_fill(cr, mid[v]);
    }
  }
  face_dots(cr, 62, 60, 4.2, 13);
  cairo_move_to(cr, 66, 72);
  cairo_curve_to(cr, 69, 76, 73, 76, 76, 72);
  ink_line(cr, 0.8);
  if (v == 2)  // sparks shed by the quick one, close about its flame
    for (int i = 0; i < 5; i++) sparkle(cr, 26 + i * 13, 82 - (i % 2) * 56 + i * 3, 5, {1, 1, 0.9});
  if (v == 1) sparkle(cr, 88, 30, 7, GOLD);
}

void paint_umbrella(cairo_t* cr, int v) {
  Rgb paper = v ? VIOLET : VERMILION;
  Rgb band = v ? GOLD : WASHI;
  // One hairy leg on a geta clog.
  path_capsule(cr, {50, 62}, {50, 86}, 5, 4.5);
  ink_fill(cr, SKIN);
  for (int i = 0; i < 3; i++) {
    cairo_move_to(cr, 46, 68 + i * 6);
    cairo_line_to(cr, 48, 70 + i * 6);
    ink_line(cr, 0.5);
  }
  Pt geta[4] = {{34, 88}, {66, 88}, {66, 93}, {34, 93}};
  path_poly(cr, geta, 4);
  ink_fill(cr, OCHRE);
  Pt t1[4] = {{38, 93}, {42, 93}, {42, 98}, {38, 98}}, t2[4] = {{58, 93}, {62, 93}, {62, 98}, {58, 98}};
  path_poly(cr, t1, 4);
  ink_fill(cr, darker(OCHRE, 0.3));
  path_poly(cr, t2, 4);
  ink_fill(cr, darker(OCHRE, 0.3));
  cairo_move_to(cr, 44, 89);
  cairo_line_to(cr, 50, 84);
  cairo_line_to(cr, 56, 89);
  stroke_rgb(cr, VERMILION, 2.0);
  // Canopy: a tall cone with a scalloped rim.
  cairo_move_to(cr, 50, 4);
  cairo_curve_to(cr, 62, 20, 86, 44, 94, 62);
  int n = 6;
  for (int i = 0; i < n; i++) {
    // Scallops run from x 94 to x 6, each 88 / 6, about 14.67, wide, with control points 6 below
    // the rim. Writing 88.0 keeps the division from being cut to whole numbers. The last one ends
    // at x 6, where the left edge of the canopy takes over; the whole outline is one path, so
    // nothing may be filled in between.
    double x0 = 94 - i * 88.0 / n, x1 = 94 - (i + 1) * 88.0 / n;
    cairo_curve_to(cr, x0 - 4, 68, x1 + 4, 68, x1, 62);
  }
  cairo_curve_to(cr, 14, 44, 38, 20, 50, 4);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(paper, 0.25), darker(paper, 0.15), 4, 66);
  // Ribs and a ring band.
  for (int i = 0; i <= n; i++) {
    cairo_move_to(cr, 50, 6);
    // The ribs reuse n, so their seven lower ends line up with the corners between the scallops
    // and the two ends of the rim.
    cairo_line_to(cr, 6 + i * 88.0 / n, 63);
    stroke_rgb(cr, darker(paper, 0.4), 0.9, 0.7);
  }
  cairo_move_to(cr, 26, 40);
  cairo_curve_to(cr, 40, 46, 60, 46, 74, 40);
  stroke_rgb(cr, band, 3.0);
  if (v) {  // torn holes show the dark inside
    double holes[3][3] = {{24, 54, 6}, {78, 50, 5}, {40, 24, 4}};
    // Each row holds a centre x, a centre y and a size. The four corners are scaled from the size,
    // so {24, 54, 6} gives {18, 54}, {22.8, 48.6}, {30, 52.2} and {26.4, 58.8}.
    for (auto& h : holes) {
      cairo_move_to(cr, h[0] - h[2], h[1]);
      cairo_line_to(cr, h[0] - h[2] * 0.2, h[1] - h[2] * 0.9);
      cairo_line_to(cr, h[0] + h[2], h[1] - h[2] * 0.3);
      cairo_line_to(cr, h[0] + h[2] * 0.4, h[1] + h[2] * 0.8);
      cairo_close_path(cr);
      ink_fill(cr, hex(0x2A1E33));
    }
    for (int i = 0; i < 4; i++) {
      double x = 12 + i * 22;
      Pt rag[3] = {{x, 62}, {x + 8, 62}, {x + 3, 74.0 + (i % 2) * 5}};
      path_poly(cr, rag, 3);
      ink_fill(cr, darker(paper, 0.1));
    }
  }
  // One great eye and a lolling tongue.
  eye(cr, 60, 30, v ? 10 : 9, v ? GOLD : VERMILION, 1);
  if (v) {
    cairo_move_to(cr, 48, 20);
    cairo_line_to(cr, 70, 24);
    ink_line(cr, 1.4);
  }
  path_ellipse(cr, 64, 50, 8, 4);
  ink_fill(cr, hex(0x5A1420));
  path_taper(cr, {64, 50}, {78, 50}, {88, 60}, {84, v ? 82.0 : 74.0}, 7, 4);
  ink_fill(cr, SAKURA);
}

void paint_lantern(cairo_t* cr, int) {
  glow(cr, 50, 52, 50, GOLD, 0.5);
  // Wire loop on top.
  cairo_arc(cr, 50, 8, 6, M_PI, 2 * M_PI);
  ink_line(cr, 1.2);
  // Paper body with ribs.
  cairo_move_to(cr, 30, 14);
  cairo_curve_to(cr, 4, 26, 4, 74, 30, 86);
  cairo_line_to(cr, 70, 86);
  cairo_curve_to(cr, 96, 74, 96, 26, 70, 14);
  cairo_close_path(cr);
  ink_fill_radial(cr, hex(0xFFF2C8), hex(0xE8893A), 56, 46, 52);
  for (int i = 1; i < 7; i++) {
    double y = 14 + i * 10.3;
    // w is the rib's half width, 44 at y 50 and falling with the square of the distance from
    // there. At y 14 or 86 it would be 20, half the width of the body's flat ends; the first rib
    // at y 24.3 gets about 31.8.
    double w = 44 - std::pow(std::fabs(y - 50) / 36, 2) * 24;
    cairo_move_to(cr, 50 - w, y);
    cairo_curve_to(cr, 50 - w / 2, y + 3, 50 + w / 2, y + 3, 50 + w, y);
    stroke_rgb(cr, OCHRE, 0.9, 0.8);
  }
  // Lacquered caps with gold rims.
  for (int k = 0; k < 2; k++) {
    // The caps span y 8 to 16 and 84 to 92, so they hide the body's flat edges at 14 and 86. The
    // gold line lies on the side of each cap that faces the paper, at y 15 on the upper and 85 on
    // the lower one.
    double y = k ? 84 : 8;
    Pt cap[4] = {{28, y}, {72, y}, {70, y + 8}, {30, y + 8}};
    path_poly(cr, cap, 4);
    ink_fill(cr, INK);
    cairo_move_to(cr, 30, k ? y + 1 : y + 7);
    cairo_line_to(cr, 70, k ? y + 1 : y + 7);
    stroke_rgb(cr, GOLD, 1.4);
  }
  // A split mouth torn across the paper, tongue out toward the fighter.
  cairo_move_to(cr, 22, 58);
  cairo_line_to(cr, 36, 52);
  cairo_line_to(cr, 50, 60);
  cairo_line_to(cr, 64, 52);
  cairo_line_to(cr, 84, 56);
  cairo_curve_to(cr, 76, 76, 34, 78, 22, 58);
  cairo_close_path(cr);
  ink_fill(cr, hex(0x5A1420));
  for (int i = 0; i < 3; i++) {
    Pt f[3] = {{40.0 + i * 12, 62}, {46.0 + i * 12, 62}, {43.0 + i * 12, 68}};
    path_poly(cr, f, 3);
    ink_fill(cr, WASHI);
  }
  path_taper(cr, {66, 66}, {80, 70}, {92, 74}, {94, 90}, 9, 4);
  ink_fill(cr, VERMILION);
  eye(cr, 62, 34, 10, VERMILION, 1);
  cairo_move_to(cr, 50, 22);
  cairo_line_to(cr, 74, 26);
  ink_line(cr, 1.2);
  // Flame licking out of the top.
  path_drop(cr, 50, 10, 4, 56, -2);
  set_rgb(cr, GOLD, 0.9);
  cairo_fill(cr);
}

void paint_icicle(cairo_t* cr, int) {
  glow(cr, 50, 44, 48, ICE, 0.45);
  // Frozen crust and three hanging spikes.
  double xs[3] = {26, 52, 76}, len[3] = {62, 94, 58}, w[3] = {12, 18, 11};
  // The three arrays share the index i: centre, tip height and half width of one spike. The flat
  // tops at y 16 are covered by the crust drawn next, so the crust must stay after this loop.
  for (int i = 0; i < 3; i++) {
    cairo_move_to(cr, xs[i] - w[i], 16);
    cairo_curve_to(cr, xs[i] - w[i] * 0.8, 40, xs[i] - 2, len[i] - 14, xs[i] + 1, len[i]);
    cairo_curve_to(cr, xs[i] + 3, len[i] - 14, xs[i] + w[i] * 0.9, 40, xs[i] + w[i], 16);
    cairo_close_path(cr);
    ink_fill_grad(cr, hex(0xF4FCFF), ICE, 16, len[i]);
    cairo_move_to(cr, xs[i] - w[i] * 0.45, 20);
    cairo_line_to(cr, xs[i] - 1, len[i] - 16);
    stroke_rgb(cr, {1, 1, 1}, 2.0, 0.9);
  }
  cairo_move_to(cr, 8, 20);
  // Nine points 10.5 apart run from x 8 to x 92, alternating between y 3 and y 8, which gives the
  // crust a jagged top.
  for (int i = 0; i <= 8; i++) cairo_line_to(cr, 8 + i * 10.5, (i % 2) ? 8 : 3);
  cairo_line_to(cr, 92, 22);
  cairo_curve_to(cr, 70, 26, 30, 26, 8, 20);
  cairo_close_path(cr);
  ink_fill(cr, hex(0xEAF6FA));
  // Face on the great spike, eyes narrowed toward the fighter.
  for (int i = 0; i < 2; i++) {
    cairo_move_to(cr, 48 + i * 10, 38);
    cairo_line_to(cr, 54 + i * 10, 41);
    cairo_line_to(cr, 48 + i * 10, 42);
    cairo_close_path(cr);
    ink_fill(cr, INDIGO);
  }
  cairo_move_to(cr, 52, 52);
  cairo_line_to(cr, 57, 50);
  cairo_line_to(cr, 62, 53);
  ink_line(cr, 0.8);
  sparkle(cr, 88, 44, 7, {1, 1, 1});
  sparkle(cr, 12, 56, 5, {1, 1, 1});
  sparkle(cr, 70, 78, 4, {1, 1, 1});
}

void paint_snow_woman(cairo_t* cr, int v) {
  Rgb robe = v ? mix(ICE, INDIGO, 0.25) : hex(0xF6F8FA);
  Rgb robe_low = v ? INDIGO : ICE;
  glow(cr, 50, 50, 50, ICE, v ? 0.6 : 0.4);
  // Hair streaming back in the cold wind.
  path_taper(cr, {46, 16}, {20, 20}, {10, 50}, {2, 78}, 22, 4);
  ink_fill(cr, INK);
  path_taper(cr, {44, 26}, {28, 36}, {24, 62}, {14, 92}, 14, 3);
  ink_fill(cr, hex(0x2A2A36));
  // Robe fading into mist below.
  cairo_move_to(cr, 40, 30);
  cairo_curve_to(cr, 60, 30, 66, 40, 68, 56);
  cairo_curve_to(cr, 72, 74, 78, 86, 84, 98);
  cairo_curve_to(cr, 60, 92, 40, 100, 18, 96);
  cairo_curve_to(cr, 28, 80, 30, 60, 30, 46);
  cairo_curve_to(cr, 30, 36, 34, 30, 40, 30);
  cairo_close_path(cr);
  ink_fill_grad(cr, robe, robe_low, 30, 98);
  // Collar and sash.
  cairo_move_to(cr, 46, 31);
  cairo_line_to(cr, 56, 48);
  cairo_move_to(cr, 54, 31);
  cairo_line_to(cr, 58, 44);
  ink_line(cr, 0.7);
  Pt obi[4] = {{31, 50}, {67, 50}, {68, 58}, {30, 58}};
  path_poly(cr, obi, 4);
  ink_fill(cr, v ? VIOLET : ICE);
  if (v) {
    cairo_move_to(cr, 31, 54);
    cairo_line_to(cr, 67, 54);
    stroke_rgb(cr, GOLD, 1.5);
  }
  // Arm reaching toward the fighter, breathing frost.
  path_taper(cr, {50, 36}, {64, 40}, {74, 44}, {84, 42}, 12, 9);
  ink_fill(cr, robe);
  cairo_arc(cr, 87, 42, 3.5, 0, 2 * M_PI);
  ink_fill(cr, hex(0xF4F4F4));
  for (int i = 0; i < 3; i++) {
    cairo_move_to(cr, 64, 18 + i * 3);
    cairo_curve_to(cr, 74, 14 + i * 5, 84, 22 + i * 4, 96, 16 + i * 6);
    stroke_rgb(cr, {1, 1, 1}, 1.4, 0.7);
  }
  // Pale face in profile.
  cairo_move_to(cr, 44, 6);
  cairo_curve_to(cr, 56, 4, 62, 10, 62, 18);
  cairo_line_to(cr, 64, 21);
  cairo_line_to(cr, 61, 23);
  cairo_curve_to(cr, 60, 28, 56, 31, 50, 31);
  cairo_curve_to(cr, 42, 30, 40, 20, 44, 6);
  cairo_close_path(cr);
  ink_fill(cr, hex(0xF2F5F7));
  // This second piece of hair comes after the face because it has to overlap the brow and the back
  // of the head.
  cairo_move_to(cr, 38, 10);
  cairo_curve_to(cr, 44, 2, 56, 2, 60, 10);
  cairo_curve_to(cr, 52, 8, 46, 12, 44, 22);
  cairo_curve_to(cr, 40, 20, 38, 16, 38, 10);
  cairo_close_path(cr);
  ink_fill(cr, INK);
  cairo_move_to(cr, 53, 16);
  cairo_line_to(cr, 58, 16);
  stroke_rgb(cr, INDIGO, 1.6);
  cairo_move_to(cr, 57, 26);
  cairo_line_to(cr, 60, 25.5);
  stroke_rgb(cr, v ? VIOLET : hex(0x7AA8C8), 1.6);
  if (v) {  // crown of ice
    for (int i = 0; i < 4; i++) {
      // The shift (i - 1) * 2 fans the tips out, to x 38, 46, 54 and 62, while their height
      // alternates between y -2 and 3.
      Pt s[3] = {{38.0 + i * 6, 8}, {44.0 + i * 6, 8}, {40.0 + i * 6 + (i - 1) * 2, -2.0 + (i % 2) * 5}};
      path_poly(cr, s, 3);
      ink_fill(cr, ICE);
    }
  }
  // The brackets round v ? 7 : 4 are needed: without them the test reads as (i < v) ? 7 : 4, which
  // is never zero, and the loop would not end. Unlike the fixed marks elsewhere, these sparkles
  // are placed and sized by rnd_range.
  for (int i = 0; i < (v ? 7 : 4); i++)
    sparkle(cr, rnd_range(8, 94), rnd_range(10, 94), rnd_range(3, 6), {1, 1, 1}, 0.9);
}
