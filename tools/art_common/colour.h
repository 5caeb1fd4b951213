// The colour type of both art generators, the house palette and the ways of mixing it.
#pragma once
#include <cairo.h>

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
// t = 0 gives a, 1 gives b.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr Rgb lighter(Rgb c, double t) {
  return mix(c, {1, 1, 1}, t);
}
constexpr Rgb darker(Rgb c, double t) {
  return mix(c, {0, 0, 0}, t);
}
// f < 1 scales toward black, f > 1 mixes toward white by f - 1.
constexpr Rgb shade(Rgb c, double f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f};
  return mix(c, {1, 1, 1}, f - 1 < 1 ? f - 1 : 1);
}

// The house palette.
inline constexpr Rgb INK = hex(0x1B1B1F), WASHI = hex(0xF3EAD3), INDIGO = hex(0x2B3A67),
                     VERMILION = hex(0xD9412B), GOLD = hex(0xE0B34A), PINE = hex(0x3C6E47),
                     SAKURA = hex(0xF2A7B5), ICE = hex(0x9ED8E6), VIOLET = hex(0x6C4A8C),
                     OCHRE = hex(0xB7843E);

inline void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A gradient stop in a palette colour.
inline void add_stop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}
// Fills the current path with the pattern, then frees the pattern; preserve keeps the path.
inline void fill_pattern(cairo_t* cr, cairo_pattern_t* p, bool preserve = false) {
  cairo_set_source(cr, p);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  cairo_pattern_destroy(p);
}
