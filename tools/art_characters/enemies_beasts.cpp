// Beast yokai: the river imps, the cat spirits, the foxes and the earth spiders.
#include <cmath>

#include "enemies.h"
#include "paint.h"

namespace {

void fox_fire(cairo_t* cr, double x, double y, double r, Rgb c) {
  glow(cr, x, y, r * 2.2, c, 0.6);
  path_drop(cr, x, y, r, x - r * 0.6, y - r * 2.6);
  ink_fill_radial(cr, {1, 1, 1}, c, x, y + r * 0.3, r * 2);
}

void ear(cairo_t* cr, Pt a, Pt tip, Pt b, Rgb fur, Rgb inner) {
  Pt e[3] = {a, tip, b};
  path_poly(cr, e, 3);
  ink_fill(cr, fur);
  Pt i[3] = {pt_add(pt_scale(a, 0.7), pt_scale(b, 0.3)), pt_add(pt_scale(tip, 0.8), pt_scale(b, 0.2)),
             pt_add(pt_scale(b, 0.8), pt_scale(a, 0.2))};
  path_poly(cr, i, 3);
  set_rgb(cr, inner);
  cairo_fill(cr);
}

}  // namespace

void paint_kappa(cairo_t* cr, int v) {
  Rgb skin = v ? darker(PINE, 0.15) : lighter(PINE, 0.2);
  Rgb shell = v ? hex(0x5A4030) : OCHRE;
  // Shell on the back.
  path_ellipse(cr, 34, 60, 24, 30, -0.2);
  ink_fill_grad(cr, lighter(shell, 0.2), darker(shell, 0.2), 30, 90);
  for (int i = 0; i < 3; i++) {
    path_ellipse(cr, 30 + (i % 2) * 8, 44 + i * 14, 8, 6, -0.2);
    if (v) {
      ink_fill(cr, darker(shell, 0.2));
      path_ellipse(cr, 30 + (i % 2) * 8, 44 + i * 14, 8, 6, -0.2);
      stroke_rgb(cr, GOLD, 1.6);
    } else {
      ink_line(cr, 0.6);
    }
  }
  // Squat body, legs and webbed feet.
  for (int k = 0; k < 2; k++) {
    path_capsule(cr, {48.0 + k * 16, 80}, {46.0 + k * 20, 92}, 6, 5);
    ink_fill(cr, darker(skin, 0.1 * (1 - k)));
    path_ellipse(cr, 50 + k * 20, 94, 8, 3.5);
    ink_fill(cr, skin);
  }
  path_ellipse(cr, 58, 66, 22, 22);
  ink_fill_grad(cr, skin, darker(skin, 0.25), 44, 88);
  path_ellipse(cr, 64, 70, 13, 15);
  ink_fill(cr, lighter(OCHRE, 0.45));
  // Arm raised with webbed claws.
  path_taper(cr, {70, 58}, {80, 56}, {86, 50}, {88, 40}, 9, 6);
  ink_fill(cr, skin);
  for (int i = 0; i < 3; i++) {
    Pt f[3] = {{84 + i * 3.0, 42}, {86 + i * 5.0, 30 + i * 2.0}, {90 + i * 2.0, 42}};
    path_poly(cr, f, 3);
    ink_fill(cr, skin);
  }
  // Head, beak and the water plate.
  cairo_arc(cr, 60, 32, 20, 0, 2 * M_PI);
  ink_fill_grad(cr, lighter(skin, 0.15), skin, 12, 52);
  Pt beak[4] = {{72, 32}, {92, 38}, {84, 44}, {70, 42}};
  path_poly(cr, beak, 4);
  ink_fill(cr, GOLD);
  cairo_move_to(cr, 72, 38);
  cairo_line_to(cr, 90, 39);
  ink_line(cr, 0.6);
  eye(cr, 68, 26, 6, v ? VERMILION : GOLD, 1);
  if (v) {  // elder's white brow and beard
    path_taper(cr, {58, 20}, {64, 16}, {70, 16}, {76, 20}, 4, 2);
    ink_fill(cr, WASHI);
    path_taper(cr, {72, 44}, {74, 52}, {70, 58}, {66, 64}, 8, 2);
    ink_fill(cr, WASHI);
  }
  for (int i = 0; i < 9; i++) {  // fringe of hair around the plate
    double x = 40 + i * 5;
    Pt h[3] = {{x, 16}, {x + 6, 16}, {x + 1, 22.0 + (i % 2) * 3}};
    path_poly(cr, h, 3);
    ink_fill(cr, v ? hex(0xC8C0B0) : darker(PINE, 0.5));
  }
  path_ellipse(cr, 62, 14, 14, 5);
  ink_fill_grad(cr, WASHI, ICE, 9, 19);
  cairo_move_to(cr, 54, 13);
  cairo_line_to(cr, 62, 12);
  stroke_rgb(cr, {1, 1, 1}, 1.5);
  if (v) {
    path_ellipse(cr, 62, 14, 14, 5);
    stroke_rgb(cr, GOLD, 1.4);
  }
}

void paint_cat(cairo_t* cr, int v) {
  Rgb fur = v ? hex(0x4A3A5A) : lighter(OCHRE, 0.35);
  Rgb belly = v ? VIOLET : WASHI;
  // Tails: one for the bakeneko, two flame-tipped for the nekomata.
  for (int t = 0; t < (v ? 2 : 1); t++) {
    Pt base = {26, 66};
    Pt tip = {t ? 4.0 : 16.0, t ? 18.0 : 10.0};
    path_taper(cr, base, {4, 60 - t * 6.0}, {t ? -4.0 : 26.0, 30}, tip, 9, 4);
    ink_fill(cr, fur);
    if (v) fox_fire(cr, tip.x + 2, tip.y - 2, 5, VIOLET);
  }
  // Arched back, crouched ready to pounce.
  cairo_move_to(cr, 20, 80);
  cairo_curve_to(cr, 16, 50, 40, 34, 60, 44);
  cairo_curve_to(cr, 70, 50, 76, 64, 78, 80);
  cairo_curve_to(cr, 60, 88, 40, 88, 20, 80);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(fur, 0.15), darker(fur, 0.2), 36, 88);
  if (!v)
    for (int i = 0; i < 4; i++) {
      cairo_move_to(cr, 30 + i * 9, 44 + (i == 0 ? 6 : 0));
      cairo_line_to(cr, 34 + i * 9, 56);
      ink_line(cr, 1.2);
    }
  // Legs.
  double lx[4] = {22, 34, 62, 74};
  for (int i = 0; i < 4; i++) {
    path_capsule(cr, {lx[i], 76}, {lx[i] + 2, 92}, 5, 4);
    ink_fill(cr, i % 2 ? fur : darker(fur, 0.2));
    path_ellipse(cr, lx[i] + 4, 93, 6, 3.2);
    ink_fill(cr, belly);
  }
  // Head.
  ear(cr, {60, 34}, {60, 12}, {72, 28}, fur, SAKURA);
  ear(cr, {74, 28}, {86, 12}, {86, 34}, fur, SAKURA);
  path_ellipse(cr, 74, 42, 18, 15);
  ink_fill_grad(cr, lighter(fur, 0.2), fur, 27, 57);
  path_ellipse(cr, 82, 50, 9, 6);
  ink_fill(cr, belly);
  Rgb iris = v ? GOLD : hex(0x9CCB3A);
  for (int i = 0; i < 2; i++) {
    path_ellipse(cr, 74 + i * 11, 40, 4.2, 3.2, -0.25);
    ink_fill(cr, iris);
    path_ellipse(cr, 75 + i * 11, 40, 1.0, 2.8);
    set_rgb(cr, INK);
    cairo_fill(cr);
  }
  Pt nose[3] = {{86, 46}, {90, 46}, {88, 48.5}};
  path_poly(cr, nose, 3);
  ink_fill(cr, SAKURA);
  // Snarl with fangs.
  cairo_move_to(cr, 80, 52);
  cairo_curve_to(cr, 84, 56, 88, 56, 91, 51);
  ink_line(cr, 0.8);
  Pt fang[3] = {{84, 53}, {86, 53}, {85, 57}};
  path_poly(cr, fang, 3);
  ink_fill(cr, {1, 1, 1});
  for (int i = 0; i < 3; i++) {  // whiskers
    cairo_move_to(cr, 88, 49 + i * 2);
    cairo_line_to(cr, 98, 46 + i * 4);
    stroke_rgb(cr, v ? WASHI : INK, 0.7);
  }
  if (v) {  // gold collar and bell
    cairo_move_to(cr, 62, 54);
    cairo_curve_to(cr, 68, 60, 78, 60, 84, 56);
    stroke_rgb(cr, VERMILION, 3.5);
    cairo_arc(cr, 74, 61, 3.5, 0, 2 * M_PI);
    ink_fill(cr, GOLD);
  }
}

void paint_fox(cairo_t* cr, int v) {
  Rgb fur = v ? GOLD : hex(0xF7F1E4);
  Rgb tip = v ? WASHI : ICE;
  Rgb fire = v ? VERMILION : hex(0x6FC3E0);
  int tails = v ? 9 : 1;
  // Tails fan out behind.
  for (int t = 0; t < tails; t++) {
    double a = v ? deg2rad(200 + t * 17.0) : deg2rad(250);
    double len = v ? 40 : 42;
    Pt base = {34, 66};
    Pt end = {base.x + std::cos(a) * len + 8, base.y + std::sin(a) * len + 4};
    Pt c1 = {base.x + std::cos(a + 0.5) * len * 0.5, base.y + std::sin(a + 0.5) * len * 0.5};
    path_taper(cr, base, c1, {end.x - 4, end.y + 6}, end, v ? 10 : 16, 3);
    ink_fill_grad(cr, lighter(fur, 0.1), darker(fur, 0.15), end.y, base.y);
    cairo_arc(cr, end.x, end.y, v ? 3.2 : 4.5, 0, 2 * M_PI);
    ink_fill(cr, tip);
  }
  // Body standing alert, chest out.
  cairo_move_to(cr, 28, 78);
  cairo_curve_to(cr, 24, 58, 40, 52, 58, 52);
  cairo_curve_to(cr, 70, 46, 74, 56, 72, 74);
  cairo_line_to(cr, 70, 80);
  cairo_curve_to(cr, 56, 84, 40, 84, 28, 78);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(fur, 0.15), darker(fur, 0.12), 48, 84);
  double lx[4] = {30, 40, 60, 68};
  for (int i = 0; i < 4; i++) {
    path_capsule(cr, {lx[i], 74}, {lx[i] + 1, 93}, 4, 3);
    ink_fill(cr, i % 2 ? fur : darker(fur, 0.18));
    path_ellipse(cr, lx[i] + 3, 94, 4.5, 2.5);
    ink_fill(cr, v ? OCHRE : VERMILION);
  }
  // Neck and long-muzzled head.
  path_taper(cr, {60, 66}, {62, 56}, {66, 46}, {70, 38}, 18, 14);
  ink_fill(cr, fur);
  ear(cr, {62, 30}, {60, 8}, {72, 26}, fur, VERMILION);
  ear(cr, {70, 26}, {78, 6}, {80, 28}, fur, VERMILION);
  cairo_move_to(cr, 60, 34);
  cairo_curve_to(cr, 60, 22, 76, 20, 82, 28);
  cairo_line_to(cr, 98, 38);
  cairo_curve_to(cr, 96, 42, 88, 44, 78, 46);
  cairo_curve_to(cr, 68, 48, 60, 44, 60, 34);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(fur, 0.2), fur, 20, 48);
  // Vermilion mask markings and a narrow eye.
  cairo_move_to(cr, 68, 30);
  cairo_curve_to(cr, 74, 26, 80, 28, 86, 33);
  stroke_rgb(cr, VERMILION, 2.2);
  path_ellipse(cr, 74, 33, 3.5, 1.8, 0.3);
  ink_fill(cr, v ? VERMILION : GOLD);
  cairo_arc(cr, 97, 38, 2, 0, 2 * M_PI);
  ink_fill(cr, INK);
  if (v) {  // gold-trimmed ornament on the chest
    cairo_move_to(cr, 60, 58);
    cairo_curve_to(cr, 64, 64, 70, 64, 72, 58);
    stroke_rgb(cr, VERMILION, 3);
    cairo_arc(cr, 66, 64, 3.5, 0, 2 * M_PI);
    ink_fill(cr, WASHI);
  }
  // Fox-fire.
  fox_fire(cr, 88, 70, v ? 5.5 : 6.5, fire);
  if (v) {
    fox_fire(cr, 12, 86, 4.5, fire);
    fox_fire(cr, 90, 12, 4, fire);
  } else {
    fox_fire(cr, 14, 30, 4, fire);
  }
}

void paint_spider(cairo_t* cr, int v) {
  Rgb body = v ? hex(0x2A2430) : hex(0x7A5A38);
  Rgb mark = v ? VERMILION : OCHRE;
  // Eight legs, far ones darker, bending high then down to the ground.
  for (int side = 0; side < 2; side++) {
    for (int i = 0; i < 4; i++) {
      Pt hip = {54.0 + i * 4, 58};
      double reach = (i - 1.5) * 22 + (side ? 4 : -4);
      Pt knee = {hip.x + reach * 0.6, 28.0 + std::fabs(i - 1.5) * 4 + side * 6};
      Pt foot = {hip.x + reach * 1.15, 94.0 - side * 4};
      Rgb c = side ? darker(body, 0.35) : body;
      path_capsule(cr, hip, knee, 4, 3.2);
      ink_fill(cr, c);
      path_capsule(cr, knee, foot, 3.2, 1.6);
      ink_fill(cr, c);
      if (!side) {
        Pt mid = {(knee.x + foot.x) / 2, (knee.y + foot.y) / 2};
        cairo_move_to(cr, mid.x - 3, mid.y);
        cairo_line_to(cr, mid.x + 3, mid.y);
        stroke_rgb(cr, mark, 1.6);
      }
    }
  }
  // Great abdomen behind, striped.
  path_ellipse(cr, 34, 52, 28, 24, -0.25);
  ink_fill_grad(cr, lighter(body, 0.2), darker(body, 0.2), 28, 76);
  for (int i = 0; i < 3; i++) {
    cairo_move_to(cr, 18 + i * 11, 34 + i * 2);
    cairo_curve_to(cr, 14 + i * 11, 48, 16 + i * 11, 62, 24 + i * 11, 72);
    stroke_rgb(cr, mark, v ? 3.0 : 2.2);
  }
  if (v)
    for (int i = 0; i < 6; i++) {  // bristles
      double a = deg2rad(200 + i * 22);
      Pt b = {34 + std::cos(a) * 27, 52 + std::sin(a) * 23};
      Pt e[3] = {{b.x - 2, b.y}, {b.x + 2, b.y}, {b.x + std::cos(a) * 8, b.y + std::sin(a) * 8}};
      path_poly(cr, e, 3);
      ink_fill(cr, body);
    }
  // Head with demon eyes and fangs.
  cairo_arc(cr, 68, 52, 17, 0, 2 * M_PI);
  ink_fill_grad(cr, lighter(body, 0.3), body, 35, 69);
  int eyes = v ? 4 : 2;
  for (int i = 0; i < eyes; i++) {
    double ex = 70 + (i % 2) * 10, ey = 46 - (i / 2) * 8;
    double r = i < 2 ? 4.2 : 2.6;
    cairo_arc(cr, ex, ey, r, 0, 2 * M_PI);
    ink_fill(cr, v ? GOLD : VERMILION);
    cairo_arc(cr, ex + 0.8, ey, r * 0.4, 0, 2 * M_PI);
    set_rgb(cr, INK);
    cairo_fill(cr);
  }
  for (int i = 0; i < 2; i++) {
    path_taper(cr, {74.0 + i * 6, 62}, {76.0 + i * 6, 68}, {80.0 + i * 6, 70}, {80.0 + i * 8, 76}, 5, 1);
    ink_fill(cr, v ? WASHI : hex(0xE8DCC0));
  }
  if (v) {  // short horns
    path_taper(cr, {62, 38}, {60, 30}, {62, 26}, {68, 22}, 6, 1);
    ink_fill(cr, GOLD);
    path_taper(cr, {74, 38}, {76, 30}, {80, 28}, {86, 26}, 6, 1);
    ink_fill(cr, GOLD);
  }
}
