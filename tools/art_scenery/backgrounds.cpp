// Backgrounds: the moonlit title picture (title/rava-pic003.jpg, and title/title_bg_wide.jpg with a wider
// scroll for the two-column menu), the dusk battlefield (bg/rava-battlebg009.jpg) and its morning, autumn
// and winter fields (bg/field_*.jpg).
#include "art.h"

#include <algorithm>
#include <cmath>
#include <functional>

static const int W = 640, H = 480;

static uint32_t pack(Rgb c) {
  auto q = [](double v) { return (uint32_t)std::clamp((int)std::lround(v * 255), 0, 255); };
  return 0xFF000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

static Rgb unpack(uint32_t p) { return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0}; }

// Sky painted per pixel: a vertical gradient through the given stops, stirred by faint horizontal cloud wisps.
struct Stop {
  double y;
  Rgb c;
};
static void paint_sky(cairo_surface_t* s, const Stop* stops, int n, Rgb wisp, double wisp_amount, uint32_t seed) {
  cairo_surface_flush(s);
  for (int y = 0; y < H; y++) {
    Rgb base = stops[n - 1].c;
    for (int i = 0; i + 1 < n; i++)
      if (y < stops[i + 1].y) {
        double t = std::clamp((y - stops[i].y) / (stops[i + 1].y - stops[i].y), 0.0, 1.0);
        base = mix(stops[i].c, stops[i + 1].c, t);
        break;
      }
    uint32_t* row = pixel_row(s, y);
    for (int x = 0; x < W; x++) {
      double n1 = fbm(x / 180.0, y / 26.0, 4, seed);
      double cloud = std::clamp((n1 - 0.52) * 3.0, 0.0, 1.0) * wisp_amount;
      row[x] = pack(mix(base, wisp, cloud));
    }
  }
  cairo_surface_mark_dirty(s);
}

// One ink-wash range: the ridge is darkest at its crest and fades downward into the mist colour.
static void mountain_layer(cairo_t* cr, const std::function<double(double)>& ridge, Rgb crest, Rgb mist,
                           double fade_depth, double bottom) {
  double top = 1e9;
  cairo_move_to(cr, -2, bottom);
  for (int x = -2; x <= W + 2; x += 2) {
    double y = ridge(x);
    top = std::min(top, y);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, W + 2, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + fade_depth);
  add_stop(p, 0, crest);
  add_stop(p, 1, mist);
  fill_pattern(cr, p);
}

static double ridge_noise(double x, double base, double amp, double scale, uint32_t seed) {
  double n = fbm(x / scale, 0.37, 5, seed);
  return base - amp * (n - 0.5) * 2.2;
}

// Sharper crests for the far peaks: folded noise gives ridges instead of rolling hills.
static double peak_noise(double x, double base, double amp, double scale, uint32_t seed) {
  double n = fbm(x / scale, 0.71, 5, seed);
  double ridge = 1 - std::abs(2 * n - 1);
  return base - amp * std::pow(ridge, 2.2);
}

// A band of low mist lying over whatever is below it.
static void mist_band(cairo_t* cr, double y, double half_h, Rgb c, double a) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - half_h, 0, y + half_h);
  add_stop(p, 0, c, 0);
  add_stop(p, 0.5, c, a);
  add_stop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, y - half_h, W, 2 * half_h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

static void glow(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  add_stop(p, 0, c, a);
  add_stop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

static void moon(cairo_t* cr, cairo_surface_t* s, double cx, double cy, double r) {
  glow(cr, cx, cy, r * 0.9, r * 2.6, mix(WASHI, ICE, 0.4), 0.22);
  glow(cr, cx, cy, r * 0.95, r * 1.35, WASHI, 0.25);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  Rgb hi = mix(WASHI, {1, 1, 1}, 0.5), lo = mix(WASHI, SAKURA, 0.12);
  add_stop(p, 0, hi);
  add_stop(p, 1, lo);
  fill_pattern(cr, p);
  // Soft grey-blue seas on the face.
  cairo_surface_flush(s);
  for (int y = (int)(cy - r); y <= (int)(cy + r); y++) {
    uint32_t* row = pixel_row(s, y);
    for (int x = (int)(cx - r); x <= (int)(cx + r); x++) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d > r - 1.5) continue;
      double n = fbm(x / 22.0, y / 22.0, 4, 77);
      double sea = std::clamp((n - 0.5) * 2.6, 0.0, 1.0) * 0.22;
      row[x] = pack(mix(unpack(row[x]), mix(INDIGO, ICE, 0.45), sea));
    }
  }
  cairo_surface_mark_dirty(s);
}

static void torii(cairo_t* cr, double cx, double base, double h, Rgb c) {
  double w = h * 1.05;
  set_rgb(cr, c);
  // Pillars, leaning in slightly.
  for (int side = -1; side <= 1; side += 2) {
    double xb = cx + side * w * 0.34, xt = cx + side * w * 0.31;
    cairo_move_to(cr, xb - h * 0.055, base);
    cairo_line_to(cr, xb + h * 0.055, base);
    cairo_line_to(cr, xt + h * 0.045, base - h * 0.86);
    cairo_line_to(cr, xt - h * 0.045, base - h * 0.86);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Nuki: the lower cross beam, running through the pillars.
  cairo_rectangle(cr, cx - w * 0.46, base - h * 0.66, w * 0.92, h * 0.07);
  cairo_fill(cr);
  // Gakuzuka: the short strut between the beams.
  cairo_rectangle(cr, cx - h * 0.03, base - h * 0.86, h * 0.06, h * 0.22);
  cairo_fill(cr);
  // Shimaki and kasagi: the top beam with its upturned ends.
  cairo_rectangle(cr, cx - w * 0.5, base - h * 0.86, w, h * 0.07);
  cairo_fill(cr);
  cairo_move_to(cr, cx - w * 0.66, base - h * 1.0);
  cairo_curve_to(cr, cx - w * 0.3, base - h * 0.9, cx + w * 0.3, base - h * 0.9, cx + w * 0.66, base - h * 1.0);
  cairo_line_to(cr, cx + w * 0.6, base - h * 0.89);
  cairo_curve_to(cr, cx + w * 0.3, base - h * 0.83, cx - w * 0.3, base - h * 0.83, cx - w * 0.6, base - h * 0.89);
  cairo_close_path(cr);
  cairo_fill(cr);
}

static void petal(cairo_t* cr, double x, double y, double size, double angle, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, size, size * 0.6);
  cairo_move_to(cr, -1, 0);
  cairo_curve_to(cr, -0.5, -1, 0.7, -0.9, 1, -0.15);
  cairo_line_to(cr, 0.75, 0);
  cairo_line_to(cr, 1, 0.15);
  cairo_curve_to(cr, 0.7, 0.9, -0.5, 1, -1, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  set_rgb(cr, SAKURA, alpha);
  cairo_fill_preserve(cr);
  set_rgb(cr, shade(SAKURA, 0.7), alpha * 0.6);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

static void blossom(cairo_t* cr, double x, double y, double r, double turn) {
  for (int k = 0; k < 5; k++) {
    double a = turn + k * 2 * M_PI / 5;
    cairo_arc(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.5, 0, 2 * M_PI);
    set_rgb(cr, mix(SAKURA, WASHI, 0.25));
    cairo_fill_preserve(cr);
    set_rgb(cr, shade(SAKURA, 0.55), 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  cairo_arc(cr, x, y, r * 0.22, 0, 2 * M_PI);
  set_rgb(cr, VERMILION);
  cairo_fill(cr);
}

// A cherry branch reaching in from the top-left corner, ink with pink blossoms.
static void sakura_branch(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set_rgb(cr, mix(mix(INK, VIOLET, 0.3), OCHRE, 0.25));
  cairo_move_to(cr, -10, 30);
  cairo_curve_to(cr, 40, 40, 70, 20, 130, 48);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_move_to(cr, 60, 34);
  cairo_curve_to(cr, 80, 60, 90, 70, 112, 92);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 20, 34);
  cairo_curve_to(cr, 30, 10, 45, 5, 70, -4);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, 100, 42);
  cairo_curve_to(cr, 115, 30, 125, 22, 150, 18);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  const double spots[][3] = {{128, 48, 9}, {112, 92, 8}, {150, 18, 7}, {70, -2, 8}, {92, 64, 7},
                             {44, 22, 7},  {84, 36, 6},  {136, 30, 6}, {16, 40, 7}, {104, 78, 5}};
  for (auto& sp : spots) blossom(cr, sp[0], sp[1], sp[2], sp[0] * 0.1);
  const double buds[][2] = {{120, 60}, {58, 12}, {142, 42}, {96, 50}};
  for (auto& b : buds) {
    cairo_arc(cr, b[0], b[1], 2.5, 0, 2 * M_PI);
    set_rgb(cr, shade(SAKURA, 0.85));
    cairo_fill(cr);
  }
}

static bool in_rect(double x, double y, double x0, double y0, double x1, double y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

static void rounded_box(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
  cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A hanging scroll of washi behind the menu: the highlighted item's strong blue and the white items' black
// outlines both read on light paper, which a dark ground cannot give the blue.
static void menu_scroll(cairo_t* cr, double x0, double x1) {
  const double y0 = 272, y1 = 432;
  rounded_box(cr, x0 + 4, y0 + 6, x1 + 4, y1 + 6, 3);
  set_rgb(cr, INK, 0.4);
  cairo_fill(cr);
  rounded_box(cr, x0, y0, x1, y1, 2);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  add_stop(p, 0, lighter(WASHI, 0.25));
  add_stop(p, 1, shade(WASHI, 0.92));
  fill_pattern(cr, p, true);
  set_rgb(cr, INK);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  rounded_box(cr, x0 + 4.5, y0 + 4.5, x1 - 4.5, y1 - 4.5, 1);
  set_rgb(cr, GOLD, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Lacquered rods with gold ends, and the cord it hangs by.
  for (int k = 0; k < 2; k++) {
    double y = k ? y1 - 2 : y0 - 4;
    rounded_box(cr, x0 - 8, y, x1 + 8, y + 6, 3);
    set_rgb(cr, mix(INK, VERMILION, 0.25));
    cairo_fill(cr);
    for (double x : {x0 - 8, x1 + 2}) {
      rounded_box(cr, x, y, x + 6, y + 6, 2);
      set_rgb(cr, GOLD);
      cairo_fill(cr);
    }
  }
  cairo_move_to(cr, x0 + 20, y0 - 3);
  cairo_line_to(cr, (x0 + x1) / 2, y0 - 14);
  cairo_line_to(cr, x1 - 20, y0 - 3);
  set_rgb(cr, GOLD, 0.85);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The scroll's width: the classic menu's one column, or the two columns of the menu with more items.
static void make_title_background(double scroll_x0, double scroll_x1, const char* file) {
  cairo_surface_t* s = new_surface(W, H);
  const Stop sky[] = {{0, mix(INK, INDIGO, 0.35)}, {150, shade(INDIGO, 0.85)}, {270, mix(INDIGO, VIOLET, 0.3)},
                      {480, shade(INDIGO, 0.6)}};
  paint_sky(s, sky, 4, mix(INDIGO, ICE, 0.25), 0.35, 11);
  cairo_t* cr = cairo_create(s);

  seed_random(3);
  for (int i = 0; i < 90; i++) {
    double x = rnd() * W, y = rnd() * 230, r = rnd_range(0.4, 1.1);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_rgb(cr, mix(WASHI, ICE, rnd()), rnd_range(0.25, 0.75));
    cairo_fill(cr);
  }
  moon(cr, s, 512, 118, 74);
  // A thin cloud drifting across the moon's lower edge.
  for (int k = 0; k < 3; k++) {
    cairo_save(cr);
    cairo_translate(cr, 470 + k * 40, 172 + k * 9);
    cairo_scale(cr, 90 - k * 20, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_rgb(cr, shade(INDIGO, 0.8), 0.55);
    cairo_fill(cr);
  }

  Rgb mist = mix(INDIGO, ICE, 0.3);
  mountain_layer(cr, [](double x) { return peak_noise(x, 262, 95, 140, 21); }, mix(INDIGO, ICE, 0.12),
                 mix(mist, INDIGO, 0.4), 110, H);
  mist_band(cr, 262, 22, mist, 0.35);
  mountain_layer(cr, [](double x) { return peak_noise(x, 298, 60, 95, 27); }, shade(INDIGO, 0.6),
                 mix(INDIGO, ICE, 0.12), 70, H);
  mist_band(cr, 305, 16, mist, 0.3);
  // The torii stands on the near hill to the left.
  auto hill = [](double x) {
    double bump = 50 * std::exp(-std::pow((x - 118) / 105, 2));
    return ridge_noise(x, 344, 12, 90, 23) - bump;
  };
  torii(cr, 118, hill(118) + 4, 96, mix(INK, VERMILION, 0.22));
  mountain_layer(cr, hill, mix(INK, INDIGO, 0.2), shade(INDIGO, 0.45), 60, H);
  mist_band(cr, 360, 10, mist, 0.18);
  mountain_layer(cr, [](double x) { return ridge_noise(x, 404, 10, 80, 24); }, mix(INK, INDIGO, 0.1),
                 mix(INK, INDIGO, 0.3), 80, H);

  sakura_branch(cr);
  seed_random(5);
  for (int placed = 0; placed < 46;) {
    double x = rnd() * W, y = rnd() * H;
    // Keep petals off the logos, the menu and the help and footer lines.
    if (in_rect(x, y, 100, 25, 540, 275) || in_rect(x, y, 250, 270, 440, 430) || y > 432) {
      rnd();
      continue;
    }
    double size = rnd_range(2.2, 5.5);
    petal(cr, x, y, size, rnd() * M_PI * 2, rnd_range(0.55, 0.95));
    placed++;
  }
  menu_scroll(cr, scroll_x0, scroll_x1);
  cairo_destroy(cr);
  add_paper_grain(s, 0.025, 91);
  save_jpg(s, out_root + "/title/" + file, 90);
  cairo_surface_destroy(s);
}

// A flat-topped woodblock pine: curved trunk and layered foliage pads.
static void pine_tree(cairo_t* cr, double x, double base, double h) {
  Rgb trunk = mix(INK, OCHRE, 0.2), dark = shade(PINE, 0.45), light = shade(PINE, 0.75);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x - h * 0.05, base - h * 0.4, x + h * 0.12, base - h * 0.6, x - h * 0.08, base - h * 0.95);
  set_rgb(cr, trunk);
  cairo_set_line_width(cr, h * 0.06);
  cairo_stroke(cr);
  cairo_move_to(cr, x + h * 0.03, base - h * 0.55);
  cairo_curve_to(cr, x - h * 0.15, base - h * 0.6, x - h * 0.3, base - h * 0.62, x - h * 0.45, base - h * 0.6);
  cairo_set_line_width(cr, h * 0.03);
  cairo_stroke(cr);
  const double pads[][3] = {{-0.08, 0.95, 0.30}, {-0.42, 0.62, 0.22}, {0.12, 0.74, 0.24}, {-0.2, 0.82, 0.2}};
  for (auto& p : pads) {
    double px = x + p[0] * h, py = base - p[1] * h, pw = p[2] * h;
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, pw, pw * 0.32);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_rgb(cr, dark);
    cairo_fill_preserve(cr);
    set_rgb(cr, INK, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, px - pw * 0.1, py - pw * 0.08);
    cairo_scale(cr, pw * 0.7, pw * 0.14);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    set_rgb(cr, light, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

static void grass_tuft(cairo_t* cr, double x, double y, double h, Rgb c, double a) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 5; k++) {
    double lean = (k - 2) * 0.25 + rnd_range(-0.15, 0.15);
    double len = h * rnd_range(0.6, 1.0);
    cairo_move_to(cr, x + k * 1.5, y);
    cairo_curve_to(cr, x + k * 1.5 + lean * len * 0.3, y - len * 0.5, x + k * 1.5 + lean * len * 0.8, y - len * 0.8,
                   x + k * 1.5 + lean * len, y - len);
    set_rgb(cr, c, a);
    cairo_set_line_width(cr, rnd_range(0.8, 1.6));
    cairo_stroke(cr);
  }
}

static const double HORIZON = 134;

// Depth below the horizon: 0 at the horizon, 1 at the bottom edge.
static double depth_at(double y) {
  return (y - HORIZON) / (H - HORIZON);
}

// The trodden track: centre and half width at row y. It comes out of the far field behind the fighter and
// bends toward the lower right, clear of the keyboard guide (x 200-439, y 300-371).
static void track_at(double y, double* cx, double* half) {
  double t = depth_at(y);
  *cx = 432 + 150 * std::pow(t, 0.8) + 10 * std::sin(t * 7);
  *half = 2 + 58 * std::pow(t, 1.5);
}

// The field's woodblock bands: rows cut in perspective, each printed lighter at its top and darker below
// (bokashi). Returns the band's shading (-1..1) and its index.
static double field_band(double x, double y, int* index) {
  double d = y - HORIZON + 6 + 10 * (value_noise(x / 90.0, y / 40.0, 54) - 0.5);
  double z = 60.0 / d;  // perspective: bands grow taller toward the viewer
  double u = z * 9;
  *index = (int)std::floor(u);
  return 1 - 2 * (u - std::floor(u));
}

// How lively the field may be at (x, y): calm (but not empty) behind the rings on the left half and behind
// the keyboard guide, fully lively on the fighter's side and along the bottom.
static double liveliness(double x, double y) {
  const double calm = 0.35;
  double left = calm + (1 - calm) * std::clamp((x - 300) / 120, 0.0, 1.0);
  bool guide = x > 180 && x < 460 && y > 290 && y < 382;
  double low = std::clamp((y - 440) / 20, 0.0, 1.0);
  return std::max(guide ? calm : left, low);
}

// The light of one battlefield: its sky, the sun or moon low over the far range, the hills, the field
// from far to near, and how the low light lies on it. dusk() is the battlefield as it first was.
struct BattleLight {
  Stop sky[4];
  Rgb wisp;
  double wisp_amount;
  bool moon_up;  // the moon instead of the sun, high over the range
  double sun_x, sun_y, sun_r;
  Rgb sun_glow, sun_disc;
  Rgb crest_far, mist_far, crest_near, mist_near;
  Rgb far_field, mid_field, near_field, earth, worn;
  Rgb sunlight;
  double sunlight_amount;
  Rgb horizon;
  bool snow;
  double vignette;
};

static BattleLight dusk() {
  return {{{0, shade(INDIGO, 0.7)}, {55, mix(INDIGO, VIOLET, 0.6)}, {100, mix(VIOLET, SAKURA, 0.45)},
           {HORIZON, mix(SAKURA, GOLD, 0.45)}},
          mix(SAKURA, VIOLET, 0.3), 0.45, false, 548, 112, 22, mix(GOLD, SAKURA, 0.3), mix(VERMILION, GOLD, 0.35),
          mix(VIOLET, INDIGO, 0.35), mix(VIOLET, SAKURA, 0.45), mix(INDIGO, INK, 0.2), mix(INDIGO, VIOLET, 0.5),
          shade(mix(mix(PINE, OCHRE, 0.4), mix(VIOLET, SAKURA, 0.55), 0.4), 0.9), shade(mix(PINE, OCHRE, 0.38), 0.74),
          mix(mix(PINE, OCHRE, 0.5), INK, 0.78), shade(mix(OCHRE, PINE, 0.3), 0.62), shade(mix(OCHRE, WASHI, 0.15), 0.68),
          mix(GOLD, SAKURA, 0.4), 0.35, mix(VIOLET, WASHI, 0.3), false, 0.35};
}

// Stages 1 and 2: a spring morning, pale sky and fresh green, the sun just up on the left.
static BattleLight spring_morning() {
  BattleLight l = dusk();
  l.sky[0] = {0, mix(INDIGO, ICE, 0.55)};
  l.sky[1] = {55, mix(ICE, WASHI, 0.35)};
  l.sky[2] = {100, mix(WASHI, SAKURA, 0.3)};
  l.sky[3] = {HORIZON, mix(WASHI, GOLD, 0.35)};
  l.wisp = WASHI, l.wisp_amount = 0.35;
  l.sun_x = 92, l.sun_y = 104, l.sun_r = 18;
  l.sun_glow = mix(GOLD, WASHI, 0.5), l.sun_disc = mix(GOLD, WASHI, 0.55);
  l.crest_far = mix(INDIGO, ICE, 0.5), l.mist_far = mix(ICE, WASHI, 0.55);
  l.crest_near = mix(PINE, INDIGO, 0.45), l.mist_near = mix(PINE, ICE, 0.5);
  l.far_field = mix(mix(PINE, ICE, 0.35), WASHI, 0.2), l.mid_field = shade(mix(PINE, GOLD, 0.2), 0.92);
  l.near_field = mix(PINE, INK, 0.55), l.earth = shade(mix(OCHRE, PINE, 0.25), 0.75);
  l.worn = shade(mix(OCHRE, WASHI, 0.3), 0.82);
  l.sunlight = mix(GOLD, WASHI, 0.5), l.sunlight_amount = 0.25, l.horizon = WASHI;
  l.vignette = 0.25;
  return l;
}

// The daily training: an autumn noon, high clear sky over ochre grass.
static BattleLight autumn_noon() {
  BattleLight l = dusk();
  l.sky[0] = {0, mix(INDIGO, ICE, 0.25)};
  l.sky[1] = {55, mix(INDIGO, ICE, 0.55)};
  l.sky[2] = {100, mix(ICE, WASHI, 0.45)};
  l.sky[3] = {HORIZON, mix(WASHI, OCHRE, 0.25)};
  l.wisp = WASHI, l.wisp_amount = 0.3;
  l.sun_x = 330, l.sun_y = 30, l.sun_r = 14;
  l.sun_glow = WASHI, l.sun_disc = mix(WASHI, GOLD, 0.3);
  l.crest_far = mix(INDIGO, OCHRE, 0.35), l.mist_far = mix(ICE, OCHRE, 0.3);
  l.crest_near = mix(VERMILION, INK, 0.55), l.mist_near = mix(OCHRE, VERMILION, 0.35);
  l.far_field = mix(OCHRE, WASHI, 0.3), l.mid_field = shade(mix(OCHRE, PINE, 0.3), 0.85);
  l.near_field = mix(mix(OCHRE, VERMILION, 0.2), INK, 0.7), l.earth = shade(mix(OCHRE, INK, 0.2), 0.7);
  l.worn = shade(mix(OCHRE, WASHI, 0.35), 0.8);
  l.sunlight = WASHI, l.sunlight_amount = 0.12, l.horizon = mix(OCHRE, WASHI, 0.5);
  l.vignette = 0.3;
  return l;
}

// The word stages: a winter night under the moon, snow on the field.
static BattleLight winter_night() {
  BattleLight l = dusk();
  l.sky[0] = {0, shade(INDIGO, 0.45)};
  l.sky[1] = {55, shade(INDIGO, 0.75)};
  l.sky[2] = {100, mix(INDIGO, ICE, 0.3)};
  l.sky[3] = {HORIZON, mix(INDIGO, ICE, 0.55)};
  l.wisp = mix(ICE, INDIGO, 0.5), l.wisp_amount = 0.3;
  l.moon_up = true, l.sun_x = 520, l.sun_y = 58, l.sun_r = 24;
  l.crest_far = mix(INDIGO, ICE, 0.35), l.mist_far = mix(ICE, INDIGO, 0.35);
  l.crest_near = shade(INDIGO, 0.6), l.mist_near = mix(INDIGO, ICE, 0.45);
  l.far_field = shade(mix(ICE, WASHI, 0.3), 0.78), l.mid_field = shade(mix(ICE, INDIGO, 0.3), 0.62);
  l.near_field = shade(mix(ICE, INDIGO, 0.55), 0.45), l.earth = shade(mix(INDIGO, OCHRE, 0.3), 0.55);
  l.worn = shade(mix(ICE, WASHI, 0.5), 0.78);
  l.sunlight = mix(ICE, WASHI, 0.6), l.sunlight_amount = 0.2, l.horizon = ICE;
  l.snow = true, l.vignette = 0.4;
  return l;
}

static void make_battle_background(const BattleLight& L, const std::string& file) {
  cairo_surface_t* s = new_surface(W, H);
  paint_sky(s, L.sky, 4, L.wisp, L.wisp_amount, 31);
  cairo_t* cr = cairo_create(s);

  // The setting sun, half sunk behind the far range (or the moon above it).
  if (L.moon_up) {
    moon(cr, s, L.sun_x, L.sun_y, L.sun_r);
  } else {
    glow(cr, L.sun_x, L.sun_y, 10, 120, L.sun_glow, 0.45);
    cairo_arc(cr, L.sun_x, L.sun_y, L.sun_r, 0, 2 * M_PI);
    set_rgb(cr, L.sun_disc);
    cairo_fill(cr);
  }

  mountain_layer(cr, [](double x) { return ridge_noise(x, 100, 32, 150, 41); }, L.crest_far, L.mist_far, 50,
                 HORIZON + 2);
  mountain_layer(cr, [](double x) { return ridge_noise(x, 122, 16, 90, 42); }, L.crest_near, L.mist_near, 28,
                 HORIZON + 2);

  // The field: hazy where it meets the hills, lighter in the middle distance, dark at the viewer's feet;
  // woodblock bands across it and a trodden track.
  cairo_surface_flush(s);
  const Rgb far_field = L.far_field, mid_field = L.mid_field, near_field = L.near_field;
  const Rgb earth = L.earth, worn = L.worn;
  for (int y = (int)HORIZON; y < H; y++) {
    double t = depth_at(y);
    Rgb base = t < 0.3 ? mix(far_field, mid_field, std::pow(t / 0.3, 0.8))
                       : mix(mid_field, near_field, std::pow((t - 0.3) / 0.7, 0.9));
    double tcx, thalf;
    track_at(y, &tcx, &thalf);
    uint32_t* row = pixel_row(s, y);
    for (int x = 0; x < W; x++) {
      int band;
      double b = field_band(x, y, &band);
      double live = liveliness(x, y);
      // Alternate bands lean toward ochre (dry grass) or stay green; the bokashi shading stays gentle where
      // the rings and the guide must read.
      Rgb c = mix(base, shade(mix(base, OCHRE, 0.5), 1.0), (band % 2 ? 0.16 : 0.04) * (0.4 + 0.6 * live));
      c = shade(c, 1 + b * (0.022 + 0.05 * live) * (0.4 + 0.6 * t));
      // The sun's last light lies on the far field toward the right.
      double sun = std::exp(-std::pow((x - L.sun_x) / 170.0, 2) - std::pow((y - HORIZON) / 36.0, 2));
      c = mix(c, L.sunlight, L.sunlight_amount * sun);
      // The track: packed earth, a worn pale crown and two darker ruts.
      double d = (x - tcx) / std::max(thalf, 0.5);
      double edge = std::clamp(
          (1.0 - std::fabs(d)) * thalf * 0.6 + (value_noise(x / 6.0, y / 3.0, 55) - 0.5) * 1.6, 0.0, 1.0);
      if (edge > 0) {
        double rut = std::exp(-std::pow((std::fabs(d) - 0.45) / 0.09, 2));
        Rgb ground = mix(earth, worn, std::clamp(0.7 - std::fabs(d), 0.0, 1.0) * 0.5);
        ground = shade(ground, (1 - 0.22 * rut) * (1.0 - 0.35 * t));
        c = mix(c, ground, edge * (0.35 + 0.65 * std::min(1.0, t * 4)));
      }
      row[x] = pack(c);
    }
  }
  cairo_surface_mark_dirty(s);

  // Grass strokes in rows along the band tops: dense and dark in front and on the fighter's side, few and
  // faint behind the rings and the keyboard guide.
  seed_random(71);
  for (int i = 0; i < 5200; i++) {
    double x = rnd() * W, y = HORIZON + 4 + rnd() * (H - HORIZON - 4);
    double t = depth_at(y), live = liveliness(x, y);
    double tcx, thalf;
    track_at(y, &tcx, &thalf);
    double keep = 0.18 + 0.82 * live;
    if (std::fabs(x - tcx) < thalf * 0.8 || rnd() > keep * (0.35 + 0.65 * t)) continue;
    double len = 1.5 + 9 * std::pow(t, 1.3) * rnd_range(0.6, 1.2);
    double lean = rnd_range(-0.5, 0.3);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + lean * len * 0.3, y - len * 0.5, x + lean * len * 0.8, y - len * 0.8,
                   x + lean * len, y - len);
    bool lit = rnd() < 0.35;
    Rgb c = lit ? mix(mix(PINE, GOLD, 0.45), WASHI, 0.1) : mix(mix(PINE, INK, 0.6), OCHRE, 0.2);
    set_rgb(cr, c, (lit ? 0.35 : 0.45) * (0.25 + 0.75 * live) * (0.45 + 0.55 * t));
    cairo_set_line_width(cr, 0.5 + 1.1 * t);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }

  // A darker rise of ground along the bottom edge, below everything the game draws on the field.
  cairo_move_to(cr, 0, H);
  for (int x = 0; x <= W; x += 4) cairo_line_to(cr, x, 452 - 10 * std::sin(x / 140.0) - 6 * fbm(x / 40.0, 0.2, 3, 57));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  cairo_pattern_t* rise = cairo_pattern_create_linear(0, 436, 0, H);
  add_stop(rise, 0, mix(near_field, INK, 0.3), 0.85);
  add_stop(rise, 1, mix(INK, OCHRE, 0.12), 0.95);
  fill_pattern(cr, rise);

  // The soft line where field meets the hills.
  cairo_rectangle(cr, 0, HORIZON - 1, W, 3);
  set_rgb(cr, L.horizon, 0.25);
  cairo_fill(cr);

  // A tree line on the right edge of the horizon and a lone pine behind the fighter's side.
  seed_random(61);
  for (double x = 452; x < W + 10; x += rnd_range(6, 11)) {
    double th = rnd_range(8, 16);
    cairo_move_to(cr, x - th * 0.35, HORIZON + 1);
    cairo_line_to(cr, x, HORIZON + 1 - th);
    cairo_line_to(cr, x + th * 0.35, HORIZON + 1);
    cairo_close_path(cr);
    set_rgb(cr, mix(PINE, INK, 0.55), 0.9);
    cairo_fill(cr);
  }
  pine_tree(cr, 598, HORIZON + 6, 128);

  seed_random(72);
  // Grass along the bottom rise, lit by the low sun.
  for (int k = 0; k < 34; k++) {
    double x = rnd_range(4, 636), y = rnd_range(462, 482);
    grass_tuft(cr, x, y, rnd_range(9, 18), mix(PINE, GOLD, rnd_range(0.2, 0.45)), 0.85);
  }
  // Tufts and small flowers along the track's edges and on the fighter's side; the enemies' side stays bare.
  for (int k = 0; k < 26; k++) {
    double y = rnd_range(HORIZON + 14, 440), tcx, thalf;
    track_at(y, &tcx, &thalf);
    double x = k % 2 ? tcx + thalf * rnd_range(0.85, 1.3) : tcx - thalf * rnd_range(0.85, 1.3);
    if (k % 5 == 4) x = rnd_range(470, 636);
    if (liveliness(x, y) < 0.9) continue;
    double t = depth_at(y);
    grass_tuft(cr, x, y, 3 + 10 * t, mix(mix(PINE, INK, 0.35), OCHRE, 0.25), 0.75);
    if (k % 3 == 0) {
      cairo_arc(cr, x + 4, y - 3 - 6 * t, 1 + 1.2 * t, 0, 2 * M_PI);
      set_rgb(cr, k % 2 ? SAKURA : mix(GOLD, WASHI, 0.3), 0.85);
      cairo_fill(cr);
    }
  }

  // Gentle vignette keeps the eye in the middle.
  cairo_pattern_t* v = cairo_pattern_create_radial(W / 2.0, H * 0.55, 200, W / 2.0, H * 0.55, 460);
  add_stop(v, 0, INK, 0);
  add_stop(v, 1, INK, L.vignette);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  if (L.snow) {  // flakes falling, and a few lying brighter on the field
    seed_random(81);
    for (int k = 0; k < 420; k++) {
      double x = rnd() * W, y = rnd() * H, r = rnd_range(0.6, 1.8);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      set_rgb(cr, WASHI, rnd_range(0.35, 0.8));
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  add_paper_grain(s, 0.02, 93);
  save_jpg(s, out_root + "/bg/" + file, 90);
  cairo_surface_destroy(s);
}

void make_backgrounds() {
  make_title_background(258, 382, "rava-pic003.jpg");
  make_title_background(166, 474, "title_bg_wide.jpg");
  make_battle_background(dusk(), "rava-battlebg009.jpg");
  make_battle_background(spring_morning(), "field_morning.jpg");
  make_battle_background(autumn_noon(), "field_autumn.jpg");
  make_battle_background(winter_night(), "field_winter.jpg");
}
