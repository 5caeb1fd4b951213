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

// A jointed leg drawn as one shape: upper bone, lower bone, pastern and paw; w is the thigh's half width.
void beast_leg(cairo_t* cr, Pt top, Pt knee, Pt ankle, Pt paw, double w, Rgb fur) {
  path_capsule(cr, top, knee, w, w * 0.7);
  path_capsule(cr, knee, ankle, w * 0.62, w * 0.45);
  path_capsule(cr, ankle, paw, w * 0.45, w * 0.5);
  path_ellipse(cr, paw.x + w * 0.45, paw.y, w * 0.85, w * 0.5);
  ink_fill_union(cr, fur);
  for (int i = 0; i < 2; i++) {  // toes
    cairo_move_to(cr, paw.x + w * (0.25 + 0.45 * i), paw.y - w * 0.05);
    cairo_line_to(cr, paw.x + w * (0.3 + 0.45 * i), paw.y + w * 0.45);
    ink_line(cr, 0.45);
  }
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
  Rgb far_fur = darker(fur, 0.25);
  Rgb belly = v ? VIOLET : WASHI;
  // Tails: one curling up for the bakeneko, two forked and flame-tipped for the nekomata.
  if (v) {
    for (int t = 0; t < 2; t++) {
      Pt tip = {t ? 6.0 : 20.0, t ? 30.0 : 18.0};
      path_taper(cr, {24, 64}, {8, 62 - t * 4.0}, {t ? -2.0 : 22.0, 42}, tip, 8, 3.5);
      ink_fill(cr, t ? far_fur : fur);
      fox_fire(cr, tip.x + 1, tip.y - 2, 4.5, VIOLET);
    }
  } else {
    path_taper(cr, {24, 64}, {4, 62}, {0, 30}, {14, 14}, 8, 4);
    ink_fill(cr, fur);
    for (int i = 0; i < 3; i++) {
      Pt c = bezier_at({24, 64}, {4, 62}, {0, 30}, {14, 14}, 0.3 + 0.2 * i);
      cairo_move_to(cr, c.x - 3, c.y - 1);
      cairo_line_to(cr, c.x + 3, c.y + 1);
      ink_line(cr, 0.9);
    }
  }
  // Far legs, in shade.
  beast_leg(cr, {34, 66}, {44, 78}, {33, 87}, {38, 93}, 5.5, far_fur);
  beast_leg(cr, {68, 66}, {64, 79}, {70, 88}, {74, 93}, 4.5, far_fur);
  // Arched back, crouched ready to pounce.
  cairo_move_to(cr, 20, 74);
  cairo_curve_to(cr, 16, 52, 34, 36, 52, 42);
  cairo_curve_to(cr, 64, 46, 72, 52, 74, 62);
  cairo_curve_to(cr, 76, 72, 68, 79, 60, 79);
  cairo_line_to(cr, 34, 80);
  cairo_curve_to(cr, 26, 80, 21, 79, 20, 74);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(fur, 0.15), darker(fur, 0.15), 38, 82);
  path_ellipse(cr, 56, 72, 12, 6);
  set_rgb(cr, belly, 0.6);
  cairo_fill(cr);
  if (!v)
    for (int i = 0; i < 4; i++) {
      cairo_move_to(cr, 28 + i * 9, 46 + (i == 0 ? 6 : 0));
      cairo_line_to(cr, 32 + i * 9, 57);
      ink_line(cr, 1.2);
    }
  // Near legs: the hind one folded under, ready to spring.
  beast_leg(cr, {30, 68}, {44, 80}, {29, 88}, {35, 94}, 6.5, fur);
  beast_leg(cr, {64, 68}, {58, 81}, {64, 89}, {68, 94}, 5.0, fur);
  // Head.
  ear(cr, {62, 34}, {62, 12}, {74, 28}, fur, SAKURA);
  ear(cr, {76, 28}, {88, 12}, {88, 34}, fur, SAKURA);
  path_ellipse(cr, 76, 42, 18, 15);
  ink_fill_grad(cr, lighter(fur, 0.2), fur, 27, 57);
  path_ellipse(cr, 84, 50, 9, 6);
  ink_fill(cr, belly);
  Rgb iris = v ? GOLD : hex(0x9CCB3A);
  for (int i = 0; i < 2; i++) {
    path_ellipse(cr, 76 + i * 11, 40, 4.2, 3.2, -0.25);
    ink_fill(cr, iris);
    path_ellipse(cr, 77 + i * 11, 40, 1.0, 2.8);
    set_rgb(cr, INK);
    cairo_fill(cr);
  }
  Pt nose[3] = {{88, 46}, {92, 46}, {90, 48.5}};
  path_poly(cr, nose, 3);
  ink_fill(cr, SAKURA);
  // Snarl with fangs.
  cairo_move_to(cr, 82, 52);
  cairo_curve_to(cr, 86, 56, 90, 56, 93, 51);
  ink_line(cr, 0.8);
  Pt fang[3] = {{86, 53}, {88, 53}, {87, 57}};
  path_poly(cr, fang, 3);
  ink_fill(cr, {1, 1, 1});
  for (int i = 0; i < 3; i++) {  // whiskers
    cairo_move_to(cr, 90, 49 + i * 2);
    cairo_line_to(cr, 100, 46 + i * 4);
    stroke_rgb(cr, v ? WASHI : INK, 0.7);
  }
  if (v) {  // gold collar and bell
    cairo_move_to(cr, 64, 54);
    cairo_curve_to(cr, 70, 60, 80, 60, 86, 56);
    stroke_rgb(cr, VERMILION, 3.5);
    cairo_arc(cr, 76, 61, 3.5, 0, 2 * M_PI);
    ink_fill(cr, GOLD);
  }
}

void paint_fox(cairo_t* cr, int v) {
  Rgb fur = v ? GOLD : hex(0xF7F1E4);
  Rgb far_fur = darker(fur, 0.2);
  Rgb tip = v ? WASHI : ICE;
  Rgb fire = v ? VERMILION : hex(0x6FC3E0);
  // Tails: one great brush for the kitsune; nine fanned plumes for the kyubi, the back ones first.
  int tails = v ? 9 : 1;
  for (int t = 0; t < tails; t++) {
    Pt base = {32, 66};
    double a = v ? deg2rad(172 + (t % 2 ? 8 - t : t) * 14.0) : deg2rad(225);
    if (v) a = deg2rad(168 + ((t * 5) % 9) * 15.0);
    double len = v ? 46 : 50;
    Pt end = {base.x + std::cos(a) * len, base.y + std::sin(a) * len};
    Pt c1 = {base.x + std::cos(a + 0.6) * len * 0.4, base.y + std::sin(a + 0.6) * len * 0.4};
    Pt c2 = {base.x + std::cos(a + 0.25) * len * 0.8, base.y + std::sin(a + 0.25) * len * 0.8};
    path_plume(cr, base, c1, c2, end, 5, v ? 13 : 20);
    cairo_pattern_t* p = cairo_pattern_create_linear(base.x, base.y, end.x, end.y);
    add_stop(p, 0, darker(fur, 0.15));
    add_stop(p, 0.66, lighter(fur, 0.1));
    add_stop(p, 0.74, tip);
    add_stop(p, 1, tip);
    fill_pattern(cr, p, true);
    ink_line(cr);
    Pt f = bezier_at(base, c1, c2, end, 0.45);
    cairo_move_to(cr, f.x, f.y);
    Pt g = bezier_at(base, c1, c2, end, 0.62);
    cairo_line_to(cr, g.x, g.y);
    ink_line(cr, 0.5);
  }
  // Far legs, in shade.
  beast_leg(cr, {40, 70}, {48, 81}, {40, 89}, {44, 95}, 4.8, far_fur);
  beast_leg(cr, {68, 70}, {67, 82}, {69, 90}, {73, 95}, 4.0, far_fur);
  // Body standing alert, chest out.
  cairo_move_to(cr, 28, 76);
  cairo_curve_to(cr, 24, 60, 38, 54, 54, 54);
  cairo_curve_to(cr, 66, 50, 72, 56, 72, 68);
  cairo_curve_to(cr, 72, 76, 66, 80, 58, 80);
  cairo_line_to(cr, 36, 80);
  cairo_curve_to(cr, 30, 80, 28, 79, 28, 76);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(fur, 0.15), darker(fur, 0.12), 48, 84);
  // Near legs: hocks behind, slender wrists in front.
  beast_leg(cr, {36, 70}, {45, 81}, {36, 89}, {40, 95}, 5.4, fur);
  beast_leg(cr, {64, 70}, {62, 82}, {64, 90}, {68, 95}, 4.4, fur);
  for (Pt s : {Pt{40, 95}, Pt{68, 95}}) {  // dark stockings
    path_ellipse(cr, s.x + 2, s.y, 3.6, 2.2);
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
  fox_fire(cr, v ? 88 : 84, 70, v ? 5.5 : 6.5, fire);
  if (v) {
    fox_fire(cr, 92, 92, 4.5, fire);
    fox_fire(cr, 92, 12, 4, fire);
  } else {
    fox_fire(cr, 20, 78, 4, fire);
  }
}

void paint_spider(cairo_t* cr, int v) {
  Rgb body = v ? hex(0x2A2430) : hex(0x7A5A38);
  Rgb mark = v ? VERMILION : OCHRE;
  // Eight legs from the front body, far ones darker: the front pairs reach forward, the back pairs back, each
  // arching high over its knee before it comes down to the ground.
  for (int side = 0; side < 2; side++) {
    for (int i = 0; i < 4; i++) {
      double reach = (1.5 - i) * 22 + (side ? 5 : -5);
      Pt hip = {60 + (1.5 - i) * 3, 56};
      Pt knee = {hip.x + reach * 0.55, 12.0 + std::fabs(i - 1.5) * 7 + side * 5};
      Pt foot = {hip.x + reach * 1.15, 94.0 - side * 4};
      Rgb c = side ? darker(body, 0.35) : body;
      path_capsule(cr, hip, knee, 4, 3.2);
      path_capsule(cr, knee, foot, 3.2, 1.6);
      ink_fill_union(cr, c);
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
