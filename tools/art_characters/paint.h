// Drawing helpers shared by the fighter and enemy painters: ink outlines and shapes, over the shared palette.
#pragma once
#include <cairo.h>

#include <functional>

#include "art_common/colour.h"
#include "art_common/random.h"

struct Pt {
  double x, y;
};

// Skin and blade steel are washi warmed with ochre and cooled with ice.
inline constexpr Rgb SKIN = mix(WASHI, OCHRE, 0.32), STEEL = mix(WASHI, ICE, 0.45);

// Ink outline width in user units for the current drawing (2 pixels at sprite scale).
extern double ink_width;

// Fills the current path with c and strokes it in ink; the path is consumed.
void ink_fill(cairo_t* cr, Rgb c);
// Same with one soft vertical gradient from top colour (at y0) to bottom colour (at y1).
void ink_fill_grad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
// Ink-only stroke of the current path at a fraction of the outline width; the path is consumed.
void ink_line(cairo_t* cr, double width_factor = 1.0);
// Stroke in a colour, width in user units; the path is consumed.
void stroke_rgb(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

// Path builders (they only add to the path).
void path_capsule(cairo_t* cr, Pt a, Pt b, double ra, double rb);
void path_poly(cairo_t* cr, const Pt* p, int n);
void path_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rot = 0.0);
// A pointed flame/teardrop: round bottom at (cx, cy) radius r, tip at (tx, ty).
void path_drop(cairo_t* cr, double cx, double cy, double r, double tx, double ty);
// A soft glow disc fading to transparent.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A simple eye: white almond, coloured iris, ink pupil; dir = +1 looks right, -1 left.
void eye(cairo_t* cr, double cx, double cy, double r, Rgb iris, int dir);

Pt pt_add(Pt a, Pt b);
Pt pt_scale(Pt a, double s);
Pt pt_dir(double deg, double len);  // 0 = down, 90 = left (facing), 180 = up
double deg2rad(double d);

// A ribbon along a cubic curve whose width follows width(t), t = 0 at p0 to 1 at p1.
void path_ribbon(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, const std::function<double(double)>& width);
// A tapered ribbon along a cubic curve, width w0 at p0 narrowing (or widening) to w1 at p1.
void path_taper(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double w0, double w1);
// A plume (a fox's tail, a lock of mane): w0 at the root, swelling to wmax, pointed at p1.
void path_plume(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double w0, double wmax);
Pt bezier_at(Pt p0, Pt c1, Pt c2, Pt p1, double t);
// Fills overlapping sub-paths as one shape with a single ink outline round the whole; the path is consumed.
void ink_fill_union(cairo_t* cr, Rgb c);
// A four-pointed sparkle.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
// Fills with a radial gradient from inner (centre) to outer colour, then inks the outline.
void ink_fill_radial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double r);
