/*
 * Fills the same disc for each painter: all of them hand their context and v straight to blob,
 * which draws a circle of radius 45 about (50, 50), so it spans 5 to 95 on both axes in the
 * caller's coordinates. A zero v picks PINE and any other value VERMILION.
 */
#include "enemies.h"
#include "paint.h"
#include <cmath>
static void blob(cairo_t* cr, int v) { cairo_arc(cr, 50, 50, 45, 0, 2 * M_PI); ink_fill(cr, v ? VERMILION : PINE); }
void paint_wisp(cairo_t* cr, int v) { blob(cr, v); }
void paint_kappa(cairo_t* cr, int v) { blob(cr, v); }
void paint_umbrella(cairo_t* cr, int v) { blob(cr, v); }
void paint_lantern(cairo_t* cr, int v) { blob(cr, v); }
void paint_cat(cairo_t* cr, int v) { blob(cr, v); }
void paint_fox(cairo_t* cr, int v) { blob(cr, v); }
void paint_tengu(cairo_t* cr, int v) { blob(cr, v); }
void paint_spider(cairo_t* cr, int v) { blob(cr, v); }
void paint_wall(cairo_t* cr, int v) { blob(cr, v); }
void paint_snow_woman(cairo_t* cr, int v) { blob(cr, v); }
void paint_icicle(cairo_t* cr, int v) { blob(cr, v); }
void paint_oni(cairo_t* cr, int v) { blob(cr, v); }
void paint_skeleton(cairo_t* cr, int v) { blob(cr, v); }
void paint_raijin(cairo_t* cr, int v) { blob(cr, v); }
void paint_fujin(cairo_t* cr, int v) { blob(cr, v); }
void paint_serpent(cairo_t* cr, int v) { blob(cr, v); }
