// Title logos (title/title_logo.png, title/title_logo0.png) and the window icon (icon.png).
#include "art.h"

#include <algorithm>
#include <cmath>

// draw_window_icon spells out the first of these characters for itself, so a change here does not
// reach the icons.
static const char* LOGO_TEXT = "鍵闘記";
static const char* SUBTITLE_TEXT = "TYPING BATTLE · タイピング剣戟";

// A dry horizontal brush stroke in ink under the title: a loaded head on the left thinning to a split tail on
// the right. Drawn as separate translucent bristle streaks, so what lies behind it (the torii's beam) shows
// through.
static double swash_width(double t) {
  // The square root opens the head within the first 6 % of the stroke: 0 at t = 0, about half at t
  // = 0.015, full at 0.06. From there the taper takes over, down to 0.55 at t = 1.
  double head = std::sqrt(std::clamp(t / 0.06, 0.0, 1.0));
  return head * (1 - 0.45 * t);
}

// The seed feeds both the random draws and the noise, so one seed gives one picture. Adding,
// dropping or reordering a rnd_range call shifts every streak after it.
static void brush_swash(cairo_t* cr, double x0, double x1, double cy, double half_h, uint32_t seed) {
  const double rise = 10;  // the stroke climbs a little as it travels
  seed_random(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 80; k++) {
    double v = rnd_range(-0.92, 0.92);
    // Bristles near the edge of the brush run dry sooner.
    double a = rnd_range(0.0, 0.08), b = std::min(1.0, rnd_range(0.5, 1.1) - 0.35 * std::fabs(v));
    cairo_new_path(cr);
    for (int i = 0; i <= 48; i++) {
      // A streak ends no earlier than 0.5 - 0.35 * 0.92 = 0.178 and starts no later than 0.08, so
      // it runs left to right whatever is drawn.
      double t = a + (b - a) * i / 48.0;
      // The streak's own v picks its line through the noise, so neighbouring bristles waver
      // differently.
      double wob = (fbm(t * 10, 7 + v * 5, 3, seed) - 0.5) * 0.25;
      cairo_line_to(cr, x0 + (x1 - x0) * t, cy + (v + wob) * half_h * swash_width(t) - rise * t);
    }
    set_rgb(cr, INK, rnd_range(0.07, 0.2));
    cairo_set_line_width(cr, rnd_range(1.2, 3.6));
    cairo_stroke(cr);
  }
}

// Lays the letters down from the widest stroke to the narrowest, each layer covering the middle of
// the one before. All layers reuse one copied outline, which keeps them aligned.
static void make_title_logo() {
  const int w = 420, h = 150;
  cairo_surface_t* s = new_surface(w, h);
  cairo_t* cr = cairo_create(s);
  brush_swash(cr, 4, 418, 82, 46, 4242);

  select_font(cr, "IPAMincho", false, 106, false);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, LOGO_TEXT, &ext);
  // A slight forward lean gives the title the motion of a cut.
  cairo_matrix_t shear = {1, 0, -0.10, 1, 0, 0};
  // The bearings are taken off so that the ink is centred, not the pen's origin. The lean shifts a
  // point by a tenth of its height above the baseline: 80 pixels up moves 8 to the right.
  double tx = (w - ext.width) / 2 - ext.x_bearing + 6, ty = (h - ext.height) / 2 - ext.y_bearing;
  cairo_save(cr);
  cairo_translate(cr, tx, ty);
  cairo_transform(cr, &shear);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, LOGO_TEXT);
  cairo_restore(cr);
  // The path outlives cairo_restore, so the copy is taken in plain surface pixels with the lean
  // already in it, and the strokes below use an unsheared pen.
  cairo_path_t* glyphs = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // Glow: wide, faint strokes of warm light.
  const double glow_w[4] = {30, 22, 16, 12};
  // Alpha rises from 0.05 to 0.125 as the strokes narrow, and they overlap, so the glow gathers
  // towards the letters.
  for (int i = 0; i < 4; i++) {
    cairo_append_path(cr, glyphs);
    set_rgb(cr, mix(VERMILION, GOLD, 0.5), 0.05 + 0.025 * i);
    cairo_set_line_width(cr, glow_w[i]);
    cairo_stroke(cr);
  }
  cairo_append_path(cr, glyphs);
  set_rgb(cr, INK);
  // Half of a stroke falls outside the outline: 5.5 pixels of ink, then 3 of gold, then 1.25 of
  // body colour. That leaves rims of 2.5 and 1.75 pixels showing.
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
  cairo_append_path(cr, glyphs);
  set_rgb(cr, GOLD);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);

  cairo_pattern_t* body = cairo_pattern_create_linear(0, ty + ext.y_bearing, 0, ty + ext.y_bearing + ext.height);
  Rgb top = mix(VERMILION, GOLD, 0.35), mid = VERMILION, bottom = shade(VERMILION, 0.7);
  add_stop(body, 0, top);
  add_stop(body, 0.45, mid);
  add_stop(body, 1, bottom);
  cairo_append_path(cr, glyphs);
  cairo_set_source(cr, body);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  // A pale blade-glint across the upper strokes.
  cairo_save(cr);
  // The outline becomes the clip, so the glint shows only inside the letters; the restore below
  // lifts it again.
  cairo_append_path(cr, glyphs);
  cairo_clip(cr);
  cairo_move_to(cr, 20, ty + ext.y_bearing + 40);
  cairo_line_to(cr, w - 20, ty + ext.y_bearing + 18);
  cairo_set_line_width(cr, 3);
  set_rgb(cr, WASHI, 0.45);
  cairo_stroke(cr);
  cairo_restore(cr);

  cairo_path_destroy(glyphs);
  cairo_destroy(cr);
  save_png(s, out_root + "/title/title_logo.png");
  cairo_surface_destroy(s);
}

static void make_subtitle() {
  const int w = 360, h = 40;
  cairo_surface_t* s = new_surface(w, h);
  cairo_t* cr = cairo_create(s);
  select_font(cr, "IPAPGothic", false, 21, true);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, SUBTITLE_TEXT, &ext);
  // Only text wider than 272 is narrowed: 340 gives 0.8. The 44 pixels then left on each side hold
  // the ornament, which reaches 16 + 26 = 42 pixels out.
  double scale = std::min(1.0, 272.0 / ext.width);
  double tx = std::round((w - ext.width * scale) / 2 - ext.x_bearing * scale);
  double ty = std::round(h / 2.0 + 7);
  cairo_save(cr);
  cairo_translate(cr, tx, ty);
  cairo_scale(cr, scale, 1);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, SUBTITLE_TEXT);
  cairo_restore(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_rgb(cr, INK);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  set_rgb(cr, WASHI);
  cairo_fill(cr);
  // Vermilion diamonds with short brush tails bracket the line.
  for (int side = 0; side < 2; side++) {
    double cx = side == 0 ? tx - 16 : tx + ext.width * scale + 16, cy = h / 2.0;
    double dir = side == 0 ? -1 : 1;
    cairo_move_to(cr, cx + dir * 6, cy);
    cairo_line_to(cr, cx + dir * 26, cy);
    set_rgb(cr, INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + dir * 6, cy);
    // One pixel shorter than the ink line under it, so the tail keeps a dark tip.
    cairo_line_to(cr, cx + dir * 25, cy);
    set_rgb(cr, GOLD);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - 6);
    cairo_line_to(cr, cx + 5, cy);
    cairo_line_to(cr, cx, cy + 6);
    cairo_line_to(cr, cx - 5, cy);
    cairo_close_path(cr);
    set_rgb(cr, INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    set_rgb(cr, VERMILION);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  save_png(s, out_root + "/title/title_logo0.png");
  cairo_surface_destroy(s);
}

void make_logos() {
  make_title_logo();
  make_subtitle();
}

// Draws in a fixed square of 64 units and leaves sizing to the caller: make_desktop_icons scales
// the context first (by 4 for 256 pixels), make_window_icon uses it as it is.
void draw_window_icon(cairo_t* cr) {
  const int n = 64;
  // Ink tile with rounded corners, a vermilion sun with a gold rim, the first character of the title.
  double r = 10;
  rounded_square_path(cr, n, r);
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, n);
  Rgb top = shade(INDIGO, 0.9), bottom = INK;
  cairo_pattern_add_color_stop_rgb(bg, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(bg, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);

  cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
  set_rgb(cr, GOLD);
  cairo_fill(cr);
  cairo_arc(cr, 32, 32, 23.5, 0, 2 * M_PI);
  // The inner circle sits up and left of the sun's centre, which puts the highlight there. The
  // outer radius of 24 passes the disc's 23.5, so the gradient does not run out before the rim.
  cairo_pattern_t* sun = cairo_pattern_create_radial(26, 24, 2, 32, 32, 24);
  Rgb hi = mix(VERMILION, GOLD, 0.3), lo = shade(VERMILION, 0.75);
  cairo_pattern_add_color_stop_rgb(sun, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(sun, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, sun);
  cairo_fill(cr);
  cairo_pattern_destroy(sun);

  select_font(cr, "IPAGothic", false, 38, false);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "鍵", &ext);
  cairo_move_to(cr, 32 - ext.width / 2 - ext.x_bearing, 32 - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, "鍵");
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_rgb(cr, INK);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  set_rgb(cr, WASHI);
  cairo_fill(cr);
}

void make_window_icon() {
  cairo_surface_t* s = new_surface(64, 64);
  cairo_t* cr = cairo_create(s);
  draw_window_icon(cr);
  cairo_destroy(cr);
  save_png(s, out_root + "/icon.png");
  cairo_surface_destroy(s);
}
