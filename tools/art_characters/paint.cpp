// Drawing helpers: ink outlines and common shapes.
#include "paint.h"

#include <cmath>
#include <functional>

// Builds shapes as paths on the cairo context, then fills and outlines them in ink. The path_
// builders only append to the current path and the ink and stroke functions consume it, so a
// caller builds, paints once and starts again. ink_width is shared state, read at the moment of
// stroking and measured in user units: draw_enemy sets it to 2 / k under a scale of k, which keeps
// outlines 2 pixels wide.
double ink_width = 2.0;

void ink_fill(cairo_t* cr, Rgb c) {
  set_rgb(cr, c);
  cairo_fill_preserve(cr);
  ink_line(cr);
}

// Above y0 and below y1 the end colours continue flat, since cairo pads gradients by default.
void ink_fill_grad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  add_stop(p, 0, top);
  add_stop(p, 1, bottom);
  // Passing true keeps the path for ink_line; the call also frees p, so it must not be used
  // afterwards.
  fill_pattern(cr, p, true);
  ink_line(cr);
}

void ink_line(cairo_t* cr, double width_factor) {
  set_rgb(cr, INK);
  cairo_set_line_width(cr, ink_width * width_factor);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The width is taken as given and does not follow ink_width, so it grows and shrinks with the
// context's scale.
void stroke_rgb(cairo_t* cr, Rgb c, double width, double alpha) {
  set_rgb(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Two half circles facing away from each other. With b to the right of a, phi is 0: the arc round
// b runs from -90 to 90 degrees and the one round a from 90 to 270. cairo_arc draws a line from
// the current point to its start, which gives the first flank; closing gives the second.
void path_capsule(cairo_t* cr, Pt a, Pt b, double ra, double rb) {
  double phi = std::atan2(b.y - a.y, b.x - a.x);
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x, b.y, rb, phi - M_PI / 2, phi + M_PI / 2);
  cairo_arc(cr, a.x, a.y, ra, phi + M_PI / 2, phi + 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Needs at least one point, as p[0] is read before the loop.
void path_poly(cairo_t* cr, const Pt* p, int n) {
  cairo_move_to(cr, p[0].x, p[0].y);
  for (int i = 1; i < n; i++) cairo_line_to(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

void path_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rot) {
  // The restore undoes the scale but keeps the path, so a later stroke has an even width instead
  // of a squashed pen. rx and ry must not be 0, because cairo rejects a scale that cannot be
  // inverted.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rot);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void path_drop(cairo_t* cr, double cx, double cy, double r, double tx, double ty) {
  double phi = std::atan2(ty - cy, tx - cx);
  double d = std::hypot(tx - cx, ty - cy);
  // Round body, then two curved flanks meeting in the tip.
  cairo_new_sub_path(cr);
  // The half circle turned away from the tip. For a tip straight up phi is -90 degrees, so the arc
  // runs from 0 through 90, which is down in cairo, to 180 and ends at s1 on the left.
  cairo_arc(cr, cx, cy, r, phi + M_PI / 2, phi + 3 * M_PI / 2);
  Pt s1 = {cx + r * std::cos(phi - M_PI / 2), cy + r * std::sin(phi - M_PI / 2)};
  Pt s2 = {cx + r * std::cos(phi + M_PI / 2), cy + r * std::sin(phi + M_PI / 2)};
  Pt f = {cx + std::cos(phi) * d * 0.55, cy + std::sin(phi) * d * 0.55};
  // The first control point lies straight ahead of s1 along the axis, the direction in which the
  // arc ends, so body and flank join without a corner. The second sits near the axis and draws the
  // flank in towards the tip.
  cairo_curve_to(cr, s1.x + std::cos(phi) * r * 0.8, s1.y + std::sin(phi) * r * 0.8,
                 f.x + (s1.x - cx) * 0.35, f.y + (s1.y - cy) * 0.35, tx, ty);
  cairo_curve_to(cr, f.x + (s2.x - cx) * 0.35, f.y + (s2.y - cy) * 0.35,
                 s2.x + std::cos(phi) * r * 0.8, s2.y + std::sin(phi) * r * 0.8, s2.x, s2.y);
  cairo_close_path(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  add_stop(p, 0, c, alpha);
  add_stop(p, 0.5, c, alpha * 0.45);
  add_stop(p, 1, c, 0);
  cairo_set_source(cr, p);
  // Drops any pending path, which would otherwise be filled with the glow as well.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void eye(cairo_t* cr, double cx, double cy, double r, Rgb iris, int dir) {
  path_ellipse(cr, cx, cy, r, r * 0.72);
  set_rgb(cr, WASHI);
  cairo_fill_preserve(cr);
  ink_line(cr, 0.7);
  // ink_line has emptied the path, so this arc starts fresh. For r = 10 and dir = 1 the iris
  // reaches 3 + 5.5 = 8.5 to the right, still inside the white.
  cairo_arc(cr, cx + dir * r * 0.3, cy, r * 0.55, 0, 2 * M_PI);
  set_rgb(cr, iris);
  cairo_fill(cr);
  cairo_arc(cr, cx + dir * r * 0.4, cy, r * 0.26, 0, 2 * M_PI);
  set_rgb(cr, INK);
  cairo_fill(cr);
}

Pt pt_add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt pt_scale(Pt a, double s) { return {a.x * s, a.y * s}; }
double deg2rad(double d) { return d * M_PI / 180.0; }
Pt pt_dir(double deg, double len) {
  double a = deg2rad(deg);
  return {-std::sin(a) * len, std::cos(a) * len};
}

static Pt bez(Pt p0, Pt c1, Pt c2, Pt p1, double t) {
  double u = 1 - t;
  return {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p1.x,
          u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p1.y};
}

// Samples 33 points on the curve and offsets each by half the width to both sides, then walks one
// side forward and the other back to form a closed outline.
void path_ribbon(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, const std::function<double(double)>& width) {
  const int K = 32;
  Pt l[K + 1], r[K + 1];
  for (int i = 0; i <= K; i++) {
    double t = (double)i / K;
    // The direction comes from two nearby points, clamped at the ends. This still works when a
    // control point coincides with an end point, where the curve's derivative is zero.
    Pt a = bez(p0, c1, c2, p1, std::fmax(0, t - 0.01)), b = bez(p0, c1, c2, p1, std::fmin(1, t + 0.01));
    // The tiny addend prevents a division by zero when all the points coincide.
    double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy) + 1e-9;
    Pt c = bez(p0, c1, c2, p1, t);
    double w = width(t) / 2;
    l[i] = {c.x - dy / d * w, c.y + dx / d * w};
    r[i] = {c.x + dy / d * w, c.y - dx / d * w};
  }
  cairo_move_to(cr, l[0].x, l[0].y);
  for (int i = 1; i <= K; i++) cairo_line_to(cr, l[i].x, l[i].y);
  for (int i = K; i >= 0; i--) cairo_line_to(cr, r[i].x, r[i].y);
  cairo_close_path(cr);
}

void path_taper(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double w0, double w1) {
  path_ribbon(cr, p0, c1, c2, p1, [=](double t) { return w0 + (w1 - w0) * t; });
}

void path_plume(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double w0, double wmax) {
  path_ribbon(cr, p0, c1, c2, p1, [=](double t) {
    // The sine peaks where t to the power 0.75 is 0.5, near t = 0.4, so the plume is fattest
    // nearer the root. With w0 = 4 and wmax = 20 it is about 22.4 wide there, as the root's share
    // is added on top.
    return w0 * (1 - t) + wmax * std::pow(std::sin(M_PI * std::pow(t, 0.75)), 0.8);
  });
}

Pt bezier_at(Pt p0, Pt c1, Pt c2, Pt p1, double t) {
  return bez(p0, c1, c2, p1, t);
}

// Strokes first at double width, then lets the fill cover the inner half and all lines inside the
// union. One ink_width remains, wholly outside the shape. Overlapping sub-paths should wind the
// same way, or they cancel out under cairo's default fill rule.
void ink_fill_union(cairo_t* cr, Rgb c) {
  set_rgb(cr, INK);
  cairo_set_line_width(cr, ink_width * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set_rgb(cr, c);
  cairo_fill(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_move_to(cr, x, y - r);
  // Both control points sit at the centre and pull each side inward: for r = 8 the middle of this
  // curve is only 1 unit from either axis.
  cairo_curve_to(cr, x, y, x, y, x + r, y);
  cairo_curve_to(cr, x, y, x, y, x, y + r);
  cairo_curve_to(cr, x, y, x, y, x - r, y);
  cairo_curve_to(cr, x, y, x, y, x, y - r);
  cairo_close_path(cr);
  set_rgb(cr, c, alpha);
  cairo_fill(cr);
}

void ink_fill_radial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double r) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  add_stop(p, 0, inner);
  add_stop(p, 1, outer);
  fill_pattern(cr, p, true);
  ink_line(cr);
}
