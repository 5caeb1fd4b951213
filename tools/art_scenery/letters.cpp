// Ring letters: c.png (26 target-style and 26 normal-style letter cells of 14x20) and the RING OFF placeholder c0.png.
#include "art.h"

#include <algorithm>
#include <cmath>

static const int CELL_W = 14, CELL_H = 20;
static const double CX = 7.0, CY = 10.0;

// Draws letter ch centred on the disc; wide letters are narrowed so they stay inside it.
static void draw_glyph(cairo_t* cr, int ox, int oy, char ch, double size, double max_w, int baseline_y, Rgb colour,
                       double outline_alpha, Rgb outline) {
  char text[2] = {ch, 0};
  select_font(cr, "DejaVu Sans", true, size, true);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  double squeeze = std::min(1.0, max_w / ext.width);
  cairo_save(cr);
  // Whole-pixel baseline and left edge keep the stems sharp.
  double baseline = oy + baseline_y;
  double left = std::round(ox + CX - ext.width * squeeze / 2 - ext.x_bearing * squeeze);
  cairo_translate(cr, left, baseline);
  cairo_scale(cr, squeeze, 1.0);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, text);
  if (outline_alpha > 0) {
    set_rgb(cr, outline, outline_alpha);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  set_rgb(cr, colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

static void drop_shadow(cairo_t* cr, int ox, int oy, double r, double a) {
  cairo_arc(cr, ox + CX, oy + CY + 1.5, r, 0, 2 * M_PI);
  set_rgb(cr, INK, a);
  cairo_fill(cr);
}

// The letter to type: white letter on a vermilion disc with a gold rim, set in a washi ring with an ink edge
// so that it stands off whatever lies behind it (the countdown bar is the same vermilion and gold).
static void target_cell(cairo_t* cr, int ox, int oy, char ch) {
  drop_shadow(cr, ox, oy, 7.0, 0.6);
  const double radii[3] = {7.0, 6.1, 5.5};
  const Rgb rings[3] = {WASHI, INK, GOLD};
  for (int i = 0; i < 3; i++) {
    cairo_arc(cr, ox + CX, oy + CY, radii[i], 0, 2 * M_PI);
    set_rgb(cr, rings[i]);
    cairo_fill(cr);
  }
  cairo_pattern_t* body = cairo_pattern_create_linear(0, oy + 5, 0, oy + 15);
  add_stop(body, 0, mix(VERMILION, GOLD, 0.25));
  add_stop(body, 1, shade(VERMILION, 0.78));
  cairo_arc(cr, ox + CX, oy + CY, 4.8, 0, 2 * M_PI);
  fill_pattern(cr, body);
  draw_glyph(cr, ox, oy, ch, 10.5, 8.5, 14, {1, 0.98, 0.93}, 0.6, shade(VERMILION, 0.35));
}

static void washi_disc(cairo_t* cr, int ox, int oy, double r, double tone) {
  drop_shadow(cr, ox, oy, r, 0.35);
  cairo_arc(cr, ox + CX, oy + CY, r, 0, 2 * M_PI);
  set_rgb(cr, INK, 0.85);
  cairo_fill(cr);
  cairo_pattern_t* body = cairo_pattern_create_radial(ox + CX - 2, oy + CY - 3, 1, ox + CX, oy + CY, r);
  Rgb hi = shade(WASHI, tone + 0.12), lo = shade(WASHI, tone - 0.08);
  add_stop(body, 0, hi);
  add_stop(body, 1, lo);
  cairo_arc(cr, ox + CX, oy + CY, r - 0.9, 0, 2 * M_PI);
  fill_pattern(cr, body);
}

// The other ring letters: ink on a slightly toned washi disc, smaller than the target.
static void normal_cell(cairo_t* cr, int ox, int oy, char ch) {
  washi_disc(cr, ox, oy, 6.4, 0.8);
  // One pixel higher than the target, so the tail of Q clears the rim.
  draw_glyph(cr, ox, oy, ch, 10.0, 8.0, 13, INK, 0, INK);
}

void make_letters() {
  cairo_surface_t* s = new_surface(26 * CELL_W, 2 * CELL_H);
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < 26; i++) {
    // Each cell is clipped to itself so no stroke bleeds into a neighbour.
    for (int row = 0; row < 2; row++) {
      cairo_save(cr);
      cairo_rectangle(cr, i * CELL_W, row * CELL_H, CELL_W, CELL_H);
      cairo_clip(cr);
      if (row == 0)
        target_cell(cr, i * CELL_W, 0, 'A' + i);
      else
        normal_cell(cr, i * CELL_W, CELL_H, 'A' + i);
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  save_png(s, out_root + "/c/c.png");
  cairo_surface_destroy(s);

  cairo_surface_t* blank = new_surface(CELL_W, CELL_H);
  cr = cairo_create(blank);
  washi_disc(cr, 0, 0, 5.0, 0.8);
  cairo_arc(cr, CX, CY, 1.6, 0, 2 * M_PI);
  set_rgb(cr, INK);
  cairo_fill(cr);
  cairo_destroy(cr);
  save_png(blank, out_root + "/c/c0.png");
  cairo_surface_destroy(blank);
}
