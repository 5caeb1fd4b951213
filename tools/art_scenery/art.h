// Helpers of the scenery art generator: noise, surfaces and file output, on top of the shared palette.
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>

#include "art_common/colour.h"
#include "art_common/png_out.h"
#include "art_common/random.h"

// Smooth value noise in 0..1 and its fractal sum; the seed picks an independent field.
double value_noise(double x, double y, uint32_t seed);
double fbm(double x, double y, int octaves, uint32_t seed);

// Per-pixel access to an ARGB32 surface (premultiplied, as cairo stores it).
uint32_t* pixel_row(cairo_surface_t* s, int y);
// Adds a faint paper grain to an opaque surface.
void add_paper_grain(cairo_surface_t* s, double strength, uint32_t seed);

cairo_surface_t* new_surface(int w, int h);
// Writes the surface, creating folders as needed; exits with a message on failure.
void save_jpg(cairo_surface_t* s, const std::string& path, int quality);
// The path of an n-by-n square at the origin with corners rounded to radius r (the icons' tile).
void rounded_square_path(cairo_t* cr, double n, double r);
// Selects a face and turns on full hinting so small glyphs land on whole pixels.
void select_font(cairo_t* cr, const char* family, bool bold, double size, bool hinted);

// Root folder of the pictures (material/graphic), set from the command line.
extern std::string out_root;

void make_backgrounds();
void make_logos();
void make_letters();
void make_key_icons();
void make_marks();
void make_window_icon();
// The window icon's design on a 64-unit square; the desktop icons draw it at their own sizes.
void draw_window_icon(cairo_t* cr);
void make_desktop_icons();
