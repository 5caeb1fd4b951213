// Paints the fighter's eight sheets and the 31 enemy pictures into a run folder, plus review sheets.
// Usage: art_characters <run folder> [<folder for review pictures>]
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "art_common/png_out.h"
#include "enemies.h"
#include "fighter.h"
#include "paint.h"

namespace {

const int SHEETS[8] = {1, 2, 3, 4, 10, 11, 20, 40};
const int MARGIN = 2;  // clear pixels round every enemy picture
const int FAINT = 6;   // alpha below which a glow's last haze may be cut by the canvas

cairo_surface_t* paint_sheet(int sheet) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CELL_W * 4, CELL_H * 4);
  cairo_t* cr = cairo_create(s);
  Pose poses[16];
  fighter_sheet_poses(sheet, poses);
  for (int i = 0; i < 16; i++) paint_fighter_cell(cr, (i % 4) * CELL_W, (i / 4) * CELL_H, poses[i]);
  cairo_destroy(cr);
  return s;
}

// Paints the enemy's 100-unit box at k pixels a unit, the box's corner at (ox, oy); the outline stays 2
// pixels.
void draw_enemy(cairo_t* cr, const EnemyArt& e, double k, double ox, double oy) {
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, k, k);
  ink_width = 2.0 / k;
  seed_random(1000 + e.size * 7 + e.variant);
  e.paint(cr, e.variant);
  cairo_restore(cr);
}

struct Extent {
  double x0, y0, x1, y1;  // in the painter's units
};

// What the enemy covers at k pixels a unit: painted with room all round, then measured down to faint glow.
Extent measure_enemy(const EnemyArt& e, double k) {
  const int pad = (int)(100 * k), n = (int)(300 * k);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
  cairo_t* cr = cairo_create(s);
  draw_enemy(cr, e, k, pad, pad);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  int x0 = n, y0 = n, x1 = -1, y1 = -1;
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  for (int y = 0; y < n; y++)
    for (int x = 0; x < n; x++)
      if (d[y * stride + 4 * x + 3] > FAINT) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  cairo_surface_destroy(s);
  return {(x0 - pad) / k, (y0 - pad) / k, (x1 + 1 - pad) / k, (y1 + 1 - pad) / k};
}

// Painters draw freely past their box; each picture is scaled so that all of it fits its canvas with a
// margin.
cairo_surface_t* paint_enemy(const EnemyArt& e) {
  double k = e.size / 100.0;
  Extent x{};
  // The outline keeps its pixel width at every scale, so the fit settles over a few rounds.
  for (int round = 0; round < 3; round++) {
    x = measure_enemy(e, k);
    k *= (e.size - 2.0 * MARGIN) / std::max((x.x1 - x.x0) * k, (x.y1 - x.y0) * k);
  }
  x = measure_enemy(e, k);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.size, e.size);
  cairo_t* cr = cairo_create(s);
  draw_enemy(cr, e, k, e.size / 2.0 - k * (x.x0 + x.x1) / 2, e.size / 2.0 - k * (x.y0 + x.y1) / 2);
  cairo_destroy(cr);
  return s;
}

// A dusk field like the battle screen, so the review shows the pictures as the player sees them.
void review_backdrop(cairo_t* cr, int w, int h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.36, 0.48);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.78, 0.58, 0.46);
  cairo_pattern_add_color_stop_rgb(p, 0.51, 0.36, 0.44, 0.30);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.34, 0.24);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void write_reviews(cairo_surface_t* sheets[8], cairo_surface_t* enemies[ENEMY_COUNT], const std::string& dir) {
  // Every sheet at full size with its cell grid.
  int w = CELL_W * 4 * 2 + 30, h = CELL_H * 4 * 4 + 50;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  review_backdrop(cr, w, h);
  for (int k = 0; k < 8; k++) {
    double x = 10 + (k % 2) * (CELL_W * 4 + 10), y = 10 + (k / 2) * (CELL_H * 4 + 10);
    cairo_set_source_surface(cr, sheets[k], x, y);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= 4; i++) {
      cairo_move_to(cr, x + i * CELL_W + 0.5, y);
      cairo_line_to(cr, x + i * CELL_W + 0.5, y + CELL_H * 4);
      cairo_move_to(cr, x, y + i * CELL_H + 0.5);
      cairo_line_to(cr, x + CELL_W * 4, y + i * CELL_H + 0.5);
    }
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 0.3, 0.3, 0.5);
    for (int i = 0; i < 4; i++) {
      cairo_move_to(cr, x, y + i * CELL_H + BASELINE + 0.5);
      cairo_line_to(cr, x + CELL_W * 4, y + i * CELL_H + BASELINE + 0.5);
    }
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  save_png(s, dir + "/art_characters_preview.png");
  cairo_surface_destroy(s);

  // Enemies at game size and three times larger.
  for (int zoom = 1; zoom <= 3; zoom += 2) {
    int cols = zoom == 1 ? 8 : 6;
    int cell = 170 * zoom;
    int rows = (ENEMY_COUNT + cols - 1) / cols;
    if (zoom == 3) cell = 160 * 3 / 2 + 20;  // big ones drawn at 1.5x of x3 budget below
    w = cols * cell;
    h = rows * cell;
    s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cr = cairo_create(s);
    review_backdrop(cr, w, h);
    for (int i = 0; i < ENEMY_COUNT; i++) {
      double sz = enemy_art[i].size;
      double z = zoom == 1 ? 1.0 : std::min(3.0, (cell - 20) / sz);
      double x = (i % cols) * cell + (cell - sz * z) / 2, y = (i / cols) * cell + (cell - sz * z) / 2;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, z, z);
      cairo_set_source_surface(cr, enemies[i], 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    save_png(s, dir + (zoom == 1 ? "/art_characters_enemies.png" : "/art_characters_enemies_big.png"));
    cairo_surface_destroy(s);
  }
}

// The enemy lit by a strike: its shape in pale washi, its own alpha kept (the game fades it over the
// picture for a few frames).
void save_flash(cairo_surface_t* picture, const std::string& path) {
  cairo_surface_flush(picture);
  const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  const int from_stride = cairo_image_surface_get_stride(picture), to_stride = cairo_image_surface_get_stride(out);
  const unsigned char* from = cairo_image_surface_get_data(picture);
  unsigned char* to = cairo_image_surface_get_data(out);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const uint32_t p = *reinterpret_cast<const uint32_t*>(from + y * from_stride + 4 * x);
      const uint32_t a = p >> 24;
      // Premultiplied: washi (255, 250, 236) at the pixel's alpha.
      *reinterpret_cast<uint32_t*>(to + y * to_stride + 4 * x) =
          a << 24 | (255 * a / 255) << 16 | (250 * a / 255) << 8 | (236 * a / 255);
    }
  cairo_surface_mark_dirty(out);
  save_png(out, path);
  cairo_surface_destroy(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: art_characters <run folder> [<review folder>]\n");
    return 2;
  }
  std::string run = argv[1];
  std::string player_dir = run + "/material/graphic/player";
  std::string enemy_dir = run + "/material/graphic/enemy";

  cairo_surface_t* sheets[8];
  for (int k = 0; k < 8; k++) {
    sheets[k] = paint_sheet(SHEETS[k]);
    save_png(sheets[k], player_dir + "/$Fighter_" + std::to_string(SHEETS[k]) + ".png");
  }
  cairo_surface_t* enemies[ENEMY_COUNT];
  for (int i = 0; i < ENEMY_COUNT; i++) {
    enemies[i] = paint_enemy(enemy_art[i]);
    save_png(enemies[i], enemy_dir + "/" + enemy_art[i].file);
    save_flash(enemies[i], run + "/material/graphic/enemy_flash/" + enemy_art[i].file);
  }
  if (argc > 2) {
    write_reviews(sheets, enemies, argv[2]);
  }
  for (auto* s : sheets) cairo_surface_destroy(s);
  for (auto* s : enemies) cairo_surface_destroy(s);
  return 0;
}
