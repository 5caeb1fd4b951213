// Noise, paper grain and file output shared by every picture of the scenery generator.
#include "art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Makes repeatable noise from hashed grid points, lays it over cairo surfaces as paper grain and
// saves surfaces as JPEG. value_noise blends lattice values, fbm sums value_noise in octaves, and
// add_paper_grain combines raw lattice values with value_noise. Pixels are reached directly
// through pixel_row, so the surface is flushed before access and marked dirty after a change.
std::string out_root;

// Hashes a grid point to a value from 0 to 1, both included. The unsigned casts make negative
// coordinates and overflow wrap in a defined way.
static double lattice(int x, int y, uint32_t seed) {
  uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double value_noise(double x, double y, uint32_t seed) {
  // floor rather than a plain cast, which would turn -0.5 into 0 and leave a negative fraction;
  // here it gives cell -1 and fraction 0.5.
  int xi = (int)std::floor(x), yi = (int)std::floor(y);
  double fx = x - xi, fy = y - yi;
  // This easing has zero slope at both ends, so no creases show along cell borders; a fraction of
  // 0.25 becomes about 0.156.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
  double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Needs at least one octave, otherwise norm stays 0 and the division gives no number.
double fbm(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; i++) {
    sum += amp * value_noise(x, y, seed + 101u * i);
    // Dividing by the summed weights keeps the result within 0 to 1; three octaves weigh 0.5 +
    // 0.25 + 0.125 = 0.875.
    norm += amp;
    amp *= 0.5;
    // With a factor of exactly 2, every grid point of one octave would fall on a grid point of the
    // next.
    x *= 2.03;
    y *= 2.03;
  }
  return sum / norm;
}

uint32_t* pixel_row(cairo_surface_t* s, int y) {
  // The stride counts bytes and may include padding, so it is added before the cast to pixels.
  return (uint32_t*)(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
}

void add_paper_grain(cairo_surface_t* s, double strength, uint32_t seed) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; y++) {
    uint32_t* row = pixel_row(s, y);
    for (int x = 0; x < w; x++) {
      // Fine speckle plus faint horizontal fibres, as in hand-made paper.
      double n = (lattice(x, y, seed) - 0.5) * 0.6 + (value_noise(x * 0.08, y * 0.9, seed + 7) - 0.5) * 0.8;
      // n lies within -0.7 to 0.7, so a strength of 0.1 shifts a channel by at most 18. All three
      // channels get the same shift, which changes brightness rather than adding colour noise.
      int d = (int)std::lround(n * strength * 255);
      uint32_t p = row[x];
      int r = std::clamp((int)((p >> 16) & 255) + d, 0, 255);
      int g = std::clamp((int)((p >> 8) & 255) + d, 0, 255);
      int b = std::clamp((int)(p & 255) + d, 0, 255);
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  // Tells cairo that the pixels changed behind its back, so it does not rely on cached contents.
  cairo_surface_mark_dirty(s);
}

cairo_surface_t* new_surface(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }

void save_jpg(cairo_surface_t* s, const std::string& path, int quality) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!out) {
    std::fprintf(stderr, "art_scenery: %s\n", SDL_GetError());
    std::exit(1);
  }
  for (int y = 0; y < h; y++) {
    const uint32_t* src = pixel_row(s, y);
    uint8_t* dst = (uint8_t*)out->pixels + y * out->pitch;
    for (int x = 0; x < w; x++) {
      uint32_t p = src[x];
      int a = p >> 24;
      int c[3] = {(int)((p >> 16) & 255), (int)((p >> 8) & 255), (int)(p & 255)};
      // Cairo stores colour multiplied by alpha, so this divides it out with rounding: 64 at alpha
      // 128 becomes 128. Alpha itself is dropped, and fully transparent pixels become black, which
      // also avoids dividing by zero.
      for (int k = 0; k < 3; k++) dst[3 * x + k] = a ? (uint8_t)std::min(255, (c[k] * 255 + a / 2) / a) : 0;
    }
  }
  if (IMG_SaveJPG(out, path.c_str(), quality) != 0) {
    std::fprintf(stderr, "art_scenery: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    std::exit(1);
  }
  SDL_FreeSurface(out);
}

// Covers the square from 0 to n; cairo_arc links the corners with straight edges. r should not
// exceed n / 2, or the corners overlap.
void rounded_square_path(cairo_t* cr, double n, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, n - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, n - r, n - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, n - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void select_font(cairo_t* cr, const char* family, bool bold, double size, bool hinted) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  // Shape and metric hinting switch together: hinted text snaps to whole pixels, unhinted text
  // keeps fractional outlines and advances.
  cairo_font_options_set_hint_style(fo, hinted ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
}
