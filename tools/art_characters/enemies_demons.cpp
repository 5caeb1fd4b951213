// Demon yokai: the oni, the thunder and wind gods and the great serpent.
#include <cmath>

#include "enemies.h"
#include "paint.h"

namespace {

void horn(cairo_t* cr, Pt base, Pt tip, double w, Rgb c) {
  Pt mid = {(base.x + tip.x) / 2, (base.y + tip.y) / 2};
  path_taper(cr, base, {mid.x - 3, mid.y + 2}, {tip.x - 2, tip.y + 4}, tip, w, 0.8);
  ink_fill_grad(cr, lighter(c, 0.4), c, tip.y, base.y);
}

void wild_hair(cairo_t* cr, double cx, double cy, double r, Rgb c, int spikes) {
  cairo_move_to(cr, cx + r, cy);
  for (int i = 1; i <= spikes * 2; i++) {
    double a = M_PI * i / spikes;
    double rr = (i % 2) ? r * 1.45 : r;
    cairo_line_to(cr, cx + std::cos(a) * rr, cy - std::fabs(std::sin(a)) * rr * 0.9 + (i % 2 ? 0 : 2));
  }
  cairo_close_path(cr);
  ink_fill(cr, c);
}

// A demon's face in three-quarter view looking right: brows, eyes, fangs.
void demon_face(cairo_t* cr, double x, double y, double s, Rgb skin, Rgb iris) {
  cairo_arc(cr, x, y, 12 * s, 0, 2 * M_PI);
  ink_fill_grad(cr, lighter(skin, 0.15), skin, y - 12 * s, y + 12 * s);
  for (int i = 0; i < 2; i++) {
    double ex = x + (1 + i * 7) * s, ey = y - 2 * s;
    path_ellipse(cr, ex, ey, 3.2 * s, 2.6 * s);
    ink_fill(cr, WASHI);
    cairo_arc(cr, ex + 1 * s, ey, 1.5 * s, 0, 2 * M_PI);
    set_rgb(cr, iris);
    cairo_fill(cr);
    cairo_move_to(cr, ex - 4 * s, ey - 5 * s + i * s);
    cairo_line_to(cr, ex + 3 * s, ey - 3 * s);
    ink_line(cr, 1.4);
  }
  cairo_move_to(cr, x - 1 * s, y + 6 * s);
  cairo_curve_to(cr, x + 3 * s, y + 9 * s, x + 8 * s, y + 9 * s, x + 11 * s, y + 5 * s);
  cairo_line_to(cr, x + 10 * s, y + 9 * s);
  cairo_curve_to(cr, x + 6 * s, y + 12 * s, x + 1 * s, y + 11 * s, x - 1 * s, y + 6 * s);
  cairo_close_path(cr);
  ink_fill(cr, hex(0x5A1420));
  for (int i = 0; i < 2; i++) {
    Pt f[3] = {{x + (1 + i * 7) * s, y + 6.5 * s}, {x + (3.5 + i * 7) * s, y + 7.5 * s},
               {x + (2 + i * 7) * s, y + 2.5 * s}};
    path_poly(cr, f, 3);
    ink_fill(cr, WASHI);
  }
}

void drum(cairo_t* cr, double x, double y, double r) {
  path_ellipse(cr, x, y, r, r * 0.8);
  ink_fill(cr, VERMILION);
  path_ellipse(cr, x, y, r * 0.7, r * 0.56);
  ink_fill(cr, WASHI);
  for (int i = 0; i < 3; i++) {  // tomoe commas
    double a = i * 2.094;
    cairo_arc(cr, x + std::cos(a) * r * 0.28, y + std::sin(a) * r * 0.22, r * 0.16, 0, 2 * M_PI);
    set_rgb(cr, INK);
    cairo_fill(cr);
  }
}

void bolt(cairo_t* cr, Pt a, Pt b, double w) {
  double dx = b.x - a.x, dy = b.y - a.y;
  Pt z[7];
  for (int i = 0; i < 4; i++) {
    double t = i / 3.0;
    double off = (i % 2 ? 1 : -1) * (i == 0 || i == 3 ? 0 : 6);
    z[i] = {a.x + dx * t - dy / 20 * off, a.y + dy * t + dx / 20 * off};
  }
  cairo_move_to(cr, z[0].x, z[0].y);
  for (int i = 1; i < 4; i++) cairo_line_to(cr, z[i].x, z[i].y);
  stroke_rgb(cr, INK, w + 2.5);
  cairo_move_to(cr, z[0].x, z[0].y);
  for (int i = 1; i < 4; i++) cairo_line_to(cr, z[i].x, z[i].y);
  stroke_rgb(cr, GOLD, w);
}

void serpent_head(cairo_t* cr, Pt at, double s, Rgb scale, bool fire) {
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_scale(cr, s, s);
  double iw = ink_width;
  ink_width = iw / s;
  if (fire) {
    path_drop(cr, 40, 8, 6, 54, 3);
    ink_fill_radial(cr, WASHI, VERMILION, 38, 8, 16);
    path_drop(cr, 36, 8, 3.5, 48, 5);
    set_rgb(cr, GOLD);
    cairo_fill(cr);
  }
  // Upper jaw and skull.
  cairo_move_to(cr, -14, 0);
  cairo_curve_to(cr, -14, -14, 6, -16, 20, -8);
  cairo_line_to(cr, 34, 0);
  cairo_line_to(cr, 14, 2);
  cairo_curve_to(cr, 2, 6, -10, 8, -14, 0);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(scale, 0.2), scale, -14, 6);
  // Lower jaw, open.
  cairo_move_to(cr, -10, 4);
  cairo_line_to(cr, 14, 6);
  cairo_line_to(cr, 28, 14);
  cairo_curve_to(cr, 12, 16, -4, 14, -10, 4);
  cairo_close_path(cr);
  ink_fill(cr, darker(scale, 0.15));
  Pt mouth[4] = {{6, 2}, {33, 1}, {27, 13}, {8, 8}};
  path_poly(cr, mouth, 4);
  ink_fill(cr, hex(0x5A1420));
  for (int i = 0; i < 2; i++) {
    Pt f[3] = {{20 + i * 8.0, 1}, {23 + i * 8.0, 1}, {21 + i * 8.0, 7}};
    path_poly(cr, f, 3);
    ink_fill(cr, WASHI);
  }
  path_ellipse(cr, 8, -7, 4, 2.6, 0.2);
  ink_fill(cr, GOLD);
  path_ellipse(cr, 9, -7, 1, 2.2);
  set_rgb(cr, INK);
  cairo_fill(cr);
  cairo_move_to(cr, 2, -11);
  cairo_line_to(cr, 14, -10);
  ink_line(cr, 1.2);
  for (int i = 0; i < 3; i++) {  // scales on the crown
    cairo_arc(cr, -8 + i * 6, -6, 2.4, M_PI, 2 * M_PI);
    stroke_rgb(cr, lighter(scale, 0.4), 1.0);
  }
  ink_width = iw;
  cairo_restore(cr);
}

}  // namespace

void paint_oni(cairo_t* cr, int v) {
  Rgb skins[4] = {VERMILION, mix(INDIGO, ICE, 0.35), hex(0x3A3444), hex(0xA8281C)};
  Rgb skin = skins[v];
  double hs = v == 3 ? 1.25 : 1.0;  // horn scale
  if (v == 3) glow(cr, 50, 50, 52, GOLD, 0.3);
  // Club raised behind the shoulder.
  path_capsule(cr, {74, 60}, {88, 8}, 3, 9);
  ink_fill_grad(cr, hex(0x4A4A56), hex(0x2A2A34), 8, 60);
  for (int i = 0; i < 6; i++) {
    double t = 0.25 + i * 0.13;
    double x = 74 + 14 * t, y = 60 - 52 * t;
    cairo_arc(cr, x + (i % 2 ? 4 : -4), y, 1.8, 0, 2 * M_PI);
    ink_fill(cr, v >= 2 ? GOLD : hex(0xB0B0B8));
  }
  // Legs.
  for (int k = 0; k < 2; k++) {
    path_capsule(cr, {40.0 + k * 18, 70}, {36.0 + k * 24, 92}, 9, 7);
    ink_fill(cr, k ? skin : darker(skin, 0.2));
    path_ellipse(cr, 39 + k * 25, 95, 9, 4);
    ink_fill(cr, darker(skin, 0.1));
  }
  // Muscular torso.
  cairo_move_to(cr, 28, 36);
  cairo_curve_to(cr, 40, 28, 66, 28, 74, 38);
  cairo_curve_to(cr, 76, 52, 70, 62, 66, 70);
  cairo_line_to(cr, 34, 70);
  cairo_curve_to(cr, 28, 60, 24, 46, 28, 36);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(skin, 0.15), darker(skin, 0.15), 30, 70);
  cairo_move_to(cr, 50, 40);
  cairo_curve_to(cr, 54, 46, 60, 46, 66, 42);
  cairo_move_to(cr, 52, 54);
  cairo_line_to(cr, 62, 54);
  ink_line(cr, 0.6);
  if (v >= 2) {  // armour plates
    Pt plate[4] = {{30, 36}, {50, 32}, {52, 50}, {30, 52}};
    path_poly(cr, plate, 4);
    ink_fill(cr, v == 3 ? GOLD : hex(0x2A2A34));
    for (int i = 0; i < 3; i++) {
      cairo_move_to(cr, 31, 40 + i * 4);
      cairo_line_to(cr, 51, 37 + i * 4.5);
      stroke_rgb(cr, v == 3 ? darker(GOLD, 0.3) : GOLD, 1.2);
    }
  }
  // Tiger-skin loincloth.
  Pt loin[5] = {{32, 64}, {68, 64}, {70, 80}, {50, 76}, {30, 80}};
  path_poly(cr, loin, 5);
  ink_fill(cr, GOLD);
  for (int i = 0; i < 4; i++) {
    cairo_move_to(cr, 36 + i * 9, 66);
    cairo_line_to(cr, 38 + i * 9, 74);
    ink_line(cr, 1.2);
  }
  // Arms: the near one grips the club.
  path_taper(cr, {66, 38}, {76, 44}, {78, 52}, {76, 60}, 14, 10);
  ink_fill(cr, skin);
  cairo_arc(cr, 76, 60, 6, 0, 2 * M_PI);
  ink_fill(cr, skin);
  path_taper(cr, {32, 38}, {22, 46}, {20, 54}, {22, 64}, 13, 9);
  ink_fill(cr, darker(skin, 0.15));
  // Head with horns and hair.
  wild_hair(cr, 46, 24, 14 + v * 1.5, v == 3 ? WASHI : INK, 6);
  horn(cr, {44, 14}, {36 - 4 * hs, 2 - 6 * hs}, 7 * hs, v == 3 ? GOLD : WASHI);
  horn(cr, {58, 14}, {64 + 4 * hs, 0 - 6 * hs}, 7 * hs, v == 3 ? GOLD : WASHI);
  demon_face(cr, 54, 24, 1.0, skin, v == 1 ? GOLD : v == 2 ? VERMILION : INK);
  if (v == 3) {  // gold crown band
    cairo_move_to(cr, 43, 14);
    cairo_curve_to(cr, 50, 11, 58, 11, 66, 15);
    stroke_rgb(cr, GOLD, 3.5);
  }
}

void paint_raijin(cairo_t* cr, int) {
  glow(cr, 50, 48, 52, GOLD, 0.35);
  // Ring of drums behind.
  cairo_arc(cr, 50, 48, 40, deg2rad(150), deg2rad(390));
  stroke_rgb(cr, INK, 5);
  cairo_arc(cr, 50, 48, 40, deg2rad(150), deg2rad(390));
  stroke_rgb(cr, OCHRE, 2.5);
  for (int i = 0; i < 8; i++) {
    double a = deg2rad(150 + i * 34.3);
    drum(cr, 50 + std::cos(a) * 40, 48 + std::sin(a) * 40, 9);
  }
  bolt(cr, {8, 84}, {26, 62}, 3);
  bolt(cr, {96, 86}, {80, 66}, 3);
  // Crouching body with a flowing scarf.
  Rgb skin = hex(0xD9412B);
  path_taper(cr, {30, 44}, {12, 30}, {20, 20}, {6, 14}, 7, 3);
  ink_fill(cr, PINE);
  for (int k = 0; k < 2; k++) {
    path_taper(cr, {44.0 + k * 14, 66}, {36.0 + k * 30, 72}, {38.0 + k * 30, 82}, {40.0 + k * 28, 90}, 12, 8);
    ink_fill(cr, k ? skin : darker(skin, 0.2));
  }
  cairo_move_to(cr, 34, 42);
  cairo_curve_to(cr, 44, 34, 64, 34, 68, 44);
  cairo_curve_to(cr, 70, 56, 66, 66, 62, 72);
  cairo_line_to(cr, 38, 72);
  cairo_curve_to(cr, 32, 62, 30, 50, 34, 42);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(skin, 0.15), darker(skin, 0.15), 36, 72);
  Pt loin[4] = {{36, 64}, {64, 64}, {66, 76}, {34, 76}};
  path_poly(cr, loin, 4);
  ink_fill(cr, GOLD);
  // Arms swinging drumsticks.
  path_taper(cr, {64, 44}, {76, 40}, {82, 34}, {84, 26}, 10, 7);
  ink_fill(cr, skin);
  path_capsule(cr, {84, 26}, {94, 14}, 2, 2);
  ink_fill(cr, WASHI);
  cairo_arc(cr, 95, 13, 3.5, 0, 2 * M_PI);
  ink_fill(cr, WASHI);
  path_taper(cr, {36, 44}, {26, 52}, {20, 52}, {14, 48}, 10, 7);
  ink_fill(cr, darker(skin, 0.15));
  path_capsule(cr, {14, 48}, {6, 36}, 2, 2);
  ink_fill(cr, WASHI);
  wild_hair(cr, 48, 26, 14, INK, 7);
  horn(cr, {50, 14}, {50, 2}, 5, WASHI);
  demon_face(cr, 54, 28, 1.0, skin, GOLD);
}

void paint_fujin(cairo_t* cr, int) {
  Rgb skin = lighter(PINE, 0.15);
  Rgb bag = hex(0xEDE6D2);
  // Wind bag billowing in a loop over his head.
  path_taper(cr, {28, 50}, {-6, 30}, {10, -6}, {56, 8}, 14, 26);
  ink_fill_grad(cr, bag, mix(bag, ICE, 0.6), 0, 50);
  path_taper(cr, {56, 8}, {86, 16}, {98, 34}, {84, 52}, 26, 12);
  ink_fill_grad(cr, bag, mix(bag, ICE, 0.6), 8, 52);
  for (int i = 0; i < 3; i++) {
    cairo_move_to(cr, 14 + i * 6, 30 - i * 6);
    cairo_curve_to(cr, 24 + i * 6, 18, 40, 12 + i * 2, 60, 14 + i * 3);
    stroke_rgb(cr, OCHRE, 1.0, 0.7);
  }
  // Gusts streaming toward the fighter.
  for (int i = 0; i < 3; i++) {
    double y = 60 + i * 10;
    cairo_move_to(cr, 70, y);
    cairo_curve_to(cr, 82, y - 6, 90, y + 4, 98, y - 2);
    stroke_rgb(cr, {1, 1, 1}, 2.0, 0.8);
  }
  cairo_arc(cr, 96, 58, 4, M_PI, 2.5 * M_PI);
  stroke_rgb(cr, {1, 1, 1}, 1.6, 0.8);
  // Body.
  for (int k = 0; k < 2; k++) {
    path_taper(cr, {42.0 + k * 14, 70}, {36.0 + k * 26, 78}, {38.0 + k * 26, 88}, {38.0 + k * 24, 96}, 12, 8);
    ink_fill(cr, k ? skin : darker(skin, 0.2));
  }
  cairo_move_to(cr, 32, 44);
  cairo_curve_to(cr, 42, 36, 62, 36, 66, 46);
  cairo_curve_to(cr, 68, 58, 64, 68, 60, 74);
  cairo_line_to(cr, 36, 74);
  cairo_curve_to(cr, 30, 64, 28, 52, 32, 44);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(skin, 0.15), darker(skin, 0.15), 38, 74);
  Pt loin[4] = {{34, 66}, {62, 66}, {64, 78}, {32, 78}};
  path_poly(cr, loin, 4);
  ink_fill(cr, hex(0x5A8AC8));
  // Arms holding the bag's mouths.
  path_taper(cr, {62, 46}, {72, 48}, {80, 50}, {84, 52}, 10, 7);
  ink_fill(cr, skin);
  path_taper(cr, {36, 46}, {30, 50}, {28, 52}, {28, 50}, 10, 7);
  ink_fill(cr, darker(skin, 0.15));
  wild_hair(cr, 48, 30, 13, hex(0x7A3A2A), 6);
  horn(cr, {52, 19}, {56, 8}, 5, WASHI);
  demon_face(cr, 54, 32, 0.95, skin, VERMILION);
}

void paint_serpent(cairo_t* cr, int v) {
  if (v == 0) {  // one head on a coiling neck
    Rgb sc = hex(0x2F5A3C);
    path_taper(cr, {8, 98}, {0, 60}, {30, 66}, {30, 42}, 30, 20);
    ink_fill_grad(cr, lighter(sc, 0.15), darker(sc, 0.2), 40, 98);
    path_taper(cr, {12, 96}, {8, 66}, {34, 70}, {34, 48}, 10, 7);
    set_rgb(cr, mix(GOLD, WASHI, 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 5; i++) {
      cairo_move_to(cr, 6 + i * 7, 88 - i * 9);
      cairo_line_to(cr, 18 + i * 7, 86 - i * 9);
      ink_line(cr, 0.5);
    }
    serpent_head(cr, {34, 40}, 1.3, sc, true);
    return;
  }
  // Eight heads rising from one body: a back row and a front row.
  Rgb cols[4] = {hex(0x2F5A3C), hex(0x4A3A6A), hex(0x3A6A4A), hex(0x5A4A7A)};
  glow(cr, 50, 56, 52, VERMILION, 0.3);
  for (int i = 0; i < 8; i++) {
    bool back = i < 4;
    int k = i % 4;
    double bx = 24 + k * 14 + (back ? 6 : 0), by = 84;
    double hx = (back ? 14 : 6) + k * 21, hy = back ? 10 + (k % 2) * 8 : 34 + (k % 2) * 10;
    Rgb c = back ? darker(cols[k], 0.25) : cols[k];
    path_taper(cr, {bx, by}, {bx - 10, by - 22}, {hx - 12, hy + 24}, {hx - 2, hy + 2}, back ? 10 : 12, 7);
    ink_fill_grad(cr, lighter(c, 0.15), darker(c, 0.2), hy, by);
    cairo_move_to(cr, bx + 2, by - 4);
    cairo_curve_to(cr, bx - 6, by - 24, hx - 10, hy + 24, hx, hy + 6);
    stroke_rgb(cr, mix(GOLD, WASHI, 0.3), 2.2, back ? 0.5 : 0.9);
    serpent_head(cr, {hx, hy}, 0.5, c, i == 5 || i == 2);
  }
  path_ellipse(cr, 50, 88, 44, 12);
  ink_fill_grad(cr, hex(0x3A5A40), hex(0x1F3325), 76, 100);
  for (int i = 0; i < 6; i++) {
    cairo_arc(cr, 20 + i * 12, 86 + (i % 2) * 3, 3, M_PI, 2 * M_PI);
    stroke_rgb(cr, lighter(PINE, 0.3), 1.2);
  }
  cairo_move_to(cr, 10, 92);
  cairo_curve_to(cr, 34, 99, 66, 99, 90, 92);
  stroke_rgb(cr, GOLD, 2.0);
}
