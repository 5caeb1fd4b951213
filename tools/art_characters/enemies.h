// The yokai roster: one picture per enemy file, painted by family with stronger variants richer.
#pragma once
#include <cairo.h>

struct EnemyArt {
  const char* file;  // picture name under material/graphic/enemy/
  int size;          // square canvas, pixels
  void (*paint)(cairo_t* cr, int variant);  // draws in a 100×100 box, facing right
  int variant;
};

constexpr int ENEMY_COUNT = 31;
extern const EnemyArt enemy_art[ENEMY_COUNT];  // indexed by enemy file number

// Family painters (100×100 units, facing right).
void paint_wisp(cairo_t* cr, int v);
void paint_kappa(cairo_t* cr, int v);
void paint_umbrella(cairo_t* cr, int v);
void paint_lantern(cairo_t* cr, int v);
void paint_cat(cairo_t* cr, int v);
void paint_fox(cairo_t* cr, int v);
void paint_tengu(cairo_t* cr, int v);
void paint_spider(cairo_t* cr, int v);
void paint_wall(cairo_t* cr, int v);
void paint_snow_woman(cairo_t* cr, int v);
void paint_icicle(cairo_t* cr, int v);
void paint_oni(cairo_t* cr, int v);
void paint_skeleton(cairo_t* cr, int v);
void paint_raijin(cairo_t* cr, int v);
void paint_fujin(cairo_t* cr, int v);
void paint_serpent(cairo_t* cr, int v);
