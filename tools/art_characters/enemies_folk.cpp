// Mountain and ruin yokai: the tengu, the living walls and the giant skeleton.
#include <cmath>

#include "enemies.h"
#include "paint.h"

namespace {

// spread is the angle in degrees of the first feather; each next one turns 16 further and loses 6
// percent of the length. With spread 180 and scale 1 the long row goes from straight left, 42
// long, to 260 degrees, almost straight up, 29.4 long. The second row is shorter, lighter and
// turned by 8, half a step, so its feathers fall between those of the first. Counting i down lets
// the lower feathers overlap the upper ones.
void wing(cairo_t* cr, Pt root, double spread, double scale, Rgb c) {
  // Rows of pointed feathers fanned from the shoulder.
  for (int row = 0; row < 2; row++) {
    int n = 6;
    for (int i = n - 1; i >= 0; i--) {
      double a = deg2rad(spread + i * 16 + row * 8);
      double len = scale * (row ? 26 : 42) * (1 - i * 0.06);
      Pt tip = {root.x + std::cos(a) * len, root.y + std::sin(a) * len};
      path_taper(cr, root, pt_add(root, {std::cos(a) * len * 0.4, std::sin(a) * len * 0.4 - 4}),
                 pt_add(tip, {0, -2}), tip, 10 * scale, 1);
      ink_fill(cr, row ? lighter(c, 0.12) : c);
    }
  }
}

// Locks of hair from the back of a head at c, streaming back and down; the lower ones first.
void mane(cairo_t* cr, Pt c, int locks, double len, Rgb hair, Rgb shade_hair) {
  for (int i = locks - 1; i >= 0; i--) {
    // Divides by locks - 1, so at least two locks are needed; the calls here pass 11 and 7. u is 0
    // for the lock above the crown and 1 for the one at the nape, which is painted first.
    double u = (double)i / (locks - 1);
    double a = deg2rad(250 - 120 * u);  // from above the crown round the back of the head to the nape
    Pt root = {c.x + std::cos(a) * 10, c.y + std::sin(a) * 10};
    double sweep = deg2rad(196 - 40 * u + (i % 2) * 8);
    // Locks are longest toward the middle, and odd ones are cut to 0.85. With len 44 and 11 locks,
    // lock 0 is 33 long and lock 5, the middle one but odd, is 37.4.
    double l = len * (0.75 + 0.25 * std::sin(M_PI * u)) * (i % 2 ? 0.85 : 1.0);
    Pt tip = {root.x + std::cos(sweep) * l, root.y + std::sin(sweep) * l + l * 0.25};
    Pt c1 = {root.x + std::cos(a) * l * 0.25, root.y + std::sin(a) * l * 0.25};
    Pt c2 = {tip.x + l * 0.2, tip.y - l * 0.3};
    path_plume(cr, root, c1, c2, tip, 5, len * 0.28);
    ink_fill_grad(cr, i % 2 ? shade_hair : hair, shade_hair, root.y - 4, tip.y + 4);
  }
}

// A bone from a to b with knobbed ends, half width w.
void bone(cairo_t* cr, Pt a, Pt b, double w, Rgb c) {
  path_capsule(cr, a, b, w * 0.62, w * 0.62);
  // Each knob starts its own sub-path, otherwise cairo_arc would join it to the earlier outline by
  // a line. The knob radius of 0.9 w against 0.62 w for the shaft makes the ends stand out, and
  // one union fill covers the three parts.
  cairo_new_sub_path(cr);
  cairo_arc(cr, a.x, a.y, w * 0.9, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x, b.y, w * 0.9, 0, 2 * M_PI);
  ink_fill_union(cr, c);
}

// Draws a closed six-cornered flash downward from its top point {x, y}. All offsets scale with s:
// the largest one used here starts at y 70 with s 1.3 and ends at y 93.4.
void bolt(cairo_t* cr, double x, double y, double s) {
  Pt z[6] = {{x, y}, {x + 6 * s, y + 8 * s}, {x + 2 * s, y + 9 * s}, {x + 8 * s, y + 18 * s},
             {x - 1 * s, y + 8 * s}, {x + 3 * s, y + 7 * s}};
  path_poly(cr, z, 6);
  ink_fill(cr, GOLD);
}

}  // namespace

// v selects the crow at 0 and the long-nosed figures at 1 and 2; 2 adds the glow, bigger wings,
// gold trim and a second flash. Painting goes from back to front, from glow and wing to legs,
// robe, arm and head, so the wing root vanishes behind the robe.
void paint_tengu(cairo_t* cr, int v) {
  Rgb robe = v == 0 ? hex(0x3A3F4A) : v == 1 ? lighter(WASHI, 0.2) : VIOLET;
  Rgb wingc = v == 2 ? hex(0x2A2030) : hex(0x2C2C34);
  if (v == 2) glow(cr, 46, 46, 54, GOLD, 0.35);
  wing(cr, {38, 40}, 180, v == 2 ? 1.15 : 1.0, wingc);
  // Legs on tall geta.
  for (int k = 0; k < 2; k++) {
    double x = 40 + k * 16;
    path_capsule(cr, {x, 70}, {x + 2, 88}, 4.5, 3.5);
    ink_fill(cr, v == 0 ? hex(0x4A4A54) : SKIN);
    Pt g[4] = {{x - 6, 89}, {x + 9, 89}, {x + 9, 93}, {x - 6, 93}};
    path_poly(cr, g, 4);
    ink_fill(cr, OCHRE);
    Pt t[4] = {{x - 1, 93}, {x + 3, 93}, {x + 3, 99}, {x - 1, 99}};
    path_poly(cr, t, 4);
    ink_fill(cr, darker(OCHRE, 0.3));
  }
  // Robe.
  cairo_move_to(cr, 36, 34);
  cairo_line_to(cr, 62, 34);
  cairo_curve_to(cr, 68, 50, 70, 64, 70, 76);
  cairo_line_to(cr, 28, 76);
  cairo_curve_to(cr, 28, 62, 30, 48, 36, 34);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(robe, 0.15), darker(robe, 0.2), 34, 76);
  if (v == 2) {
    cairo_move_to(cr, 29, 73);
    cairo_line_to(cr, 69, 73);
    stroke_rgb(cr, GOLD, 3);
  }
  Pt sash[4] = {{32, 54}, {67, 54}, {68, 59}, {31, 59}};
  path_poly(cr, sash, 4);
  ink_fill(cr, v == 0 ? PINE : VERMILION);
  if (v >= 1) {  // yamabushi pom-poms
    for (int i = 0; i < 3; i++) {
      cairo_arc(cr, 52 + i * 5, 40 + i * 5, 3.2, 0, 2 * M_PI);
      ink_fill(cr, v == 2 ? GOLD : WASHI);
    }
  }
  // Arm with a sword (crow) or a feather fan (the long-nosed ones).
  path_taper(cr, {56, 40}, {66, 44}, {72, 46}, {78, 42}, 11, 8);
  ink_fill(cr, robe);
  if (v == 0) {
    path_taper(cr, {80, 40}, {86, 30}, {90, 18}, {92, 6}, 4, 2);
    ink_fill(cr, STEEL);
    path_ellipse(cr, 80, 42, 2, 5, 0.4);
    ink_fill(cr, GOLD);
  } else {
    cairo_move_to(cr, 80, 40);
    cairo_curve_to(cr, 70, 22, 80, 4, 92, 6);
    cairo_curve_to(cr, 100, 18, 94, 34, 80, 40);
    cairo_close_path(cr);
    ink_fill(cr, v == 2 ? GOLD : hex(0x3C6E47));
    for (int i = 0; i < 4; i++) {
      cairo_move_to(cr, 80, 40);
      // The ribs run from the grip to x 78, 83, 88 and 93. The two outer ones stop 6 lower, at y
      // 16, because the fan is narrower than its ribs at the top: at y 10 the left one would leave
      // the outline.
      cairo_line_to(cr, 78 + i * 5, 10 + (i == 0 || i == 3 ? 6 : 0));
      ink_line(cr, 0.5);
    }
  }
  cairo_arc(cr, 79, 42, 4, 0, 2 * M_PI);
  ink_fill(cr, v == 0 ? hex(0x4A4A54) : SKIN);
  // Head.
  if (v == 0) {  // crow: black feathered head and a heavy beak
    cairo_arc(cr, 52, 24, 14, 0, 2 * M_PI);
    ink_fill_grad(cr, hex(0x3A3A46), INK, 10, 38);
    Pt beak[3] = {{60, 18}, {84, 28}, {60, 32}};
    path_poly(cr, beak, 3);
    ink_fill(cr, GOLD);
    cairo_move_to(cr, 62, 26);
    cairo_line_to(cr, 80, 28);
    ink_line(cr, 0.6);
    eye(cr, 58, 19, 4, VERMILION, 1);
  } else {
    Rgb face = v == 2 ? hex(0xC8302A) : VERMILION;
    // Mane of white hair for the lord, black for the monk, in locks flung back by the wind.
    if (v == 2)
      mane(cr, {48, 22}, 11, 44, WASHI, hex(0xC9C2B2));
    else
      mane(cr, {50, 24}, 7, 26, hex(0x2A2A30), INK);
    cairo_arc(cr, 52, 24, 13, 0, 2 * M_PI);
    ink_fill_grad(cr, lighter(face, 0.15), face, 11, 37);
    // Only the nose tip moves with v, to x 96 for 2 and 90 for 1. The decimals matter: a choice
    // made at run time between two ints may not be narrowed to double inside braces.
    path_taper(cr, {62, 22}, {72, 20}, {82, 18}, {v == 2 ? 96.0 : 90.0, 18}, 7, 3);
    ink_fill(cr, face);
    cairo_move_to(cr, 54, 17);
    cairo_line_to(cr, 64, 15);
    ink_line(cr, 1.4);
    cairo_move_to(cr, 57, 20);
    cairo_line_to(cr, 62, 20);
    stroke_rgb(cr, GOLD, 1.8);
    path_taper(cr, {54, 32}, {58, 38}, {56, 46}, {50, 50}, 8, 2);
    ink_fill(cr, WASHI);
    // Small black cap on the brow.
    Pt cap[4] = {{46, 12}, {54, 8}, {58, 12}, {50, 16}};
    path_poly(cr, cap, 4);
    ink_fill(cr, INK);
  }
  if (v >= 1) bolt(cr, 4, 70, v == 2 ? 1.3 : 0.9);
  if (v == 2) {
    bolt(cr, 84, 56, 1.1);
    sparkle(cr, 20, 10, 6, GOLD);
  }
}

void paint_wall(cairo_t* cr, int v) {
  Rgb plaster = v ? hex(0x8A8C94) : hex(0xD8D0BC);
  // Stubby feet.
  for (int k = 0; k < 2; k++) {
    path_ellipse(cr, 30 + k * 40, 94, 11, 5);
    ink_fill(cr, darker(plaster, 0.25));
  }
  // The wall slab.
  cairo_move_to(cr, 10, 14);
  cairo_curve_to(cr, 10, 6, 16, 4, 24, 4);
  cairo_line_to(cr, 78, 4);
  cairo_curve_to(cr, 86, 4, 92, 8, 92, 16);
  cairo_line_to(cr, 94, 88);
  cairo_line_to(cr, 8, 90);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(plaster, 0.15), darker(plaster, 0.15), 4, 90);
  if (v) {  // stone courses and moss
    for (int r = 0; r < 5; r++) {
      double y = 20 + r * 14;
      cairo_move_to(cr, 10, y);
      cairo_line_to(cr, 93, y);
      ink_line(cr, 0.6);
      for (int c = 0; c < 3; c++) {
        // Odd courses shift their joints by 13, half the spacing of 26, so joints at x 24, 50 and
        // 76 alternate with 37, 63 and 89, as in laid brickwork.
        double x = 24 + c * 26 + (r % 2) * 13;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 14);
        ink_line(cr, 0.6);
      }
    }
    for (int i = 0; i < 7; i++) {
      path_ellipse(cr, 16 + i * 12, 6, 9, 5);
      ink_fill(cr, i % 2 ? PINE : lighter(PINE, 0.15));
    }
    // Iron bands with gold rivets.
    for (int k = 0; k < 2; k++) {
      Pt b[4] = {{9, 56.0 + k * 22}, {93, 56.0 + k * 22}, {93, 62.0 + k * 22}, {9, 62.0 + k * 22}};
      path_poly(cr, b, 4);
      ink_fill(cr, hex(0x3A3A44));
      for (int i = 0; i < 6; i++) {
        cairo_arc(cr, 14 + i * 15, 59 + k * 22, 1.8, 0, 2 * M_PI);
        ink_fill(cr, GOLD);
      }
    }
  } else {  // cracks and a roof tile cap
    Pt roof[4] = {{4, 10}, {96, 10}, {90, 2}, {10, 2}};
    path_poly(cr, roof, 4);
    ink_fill(cr, hex(0x4A4F5A));
    cairo_move_to(cr, 20, 60);
    cairo_line_to(cr, 26, 66);
    cairo_line_to(cr, 24, 74);
    cairo_move_to(cr, 74, 20);
    cairo_line_to(cr, 70, 28);
    cairo_line_to(cr, 76, 34);
    ink_line(cr, 0.6);
  }
  // Arms and a face turned toward the fighter.
  for (int k = 0; k < 2; k++) {
    path_taper(cr, {k ? 92.0 : 10.0, 48}, {k ? 100.0 : 2.0, 54}, {k ? 100.0 : 2.0, 62},
               {k ? 96.0 : 4.0, 68}, 9, 7);
    ink_fill(cr, plaster);
  }
  for (int i = 0; i < 2; i++) {
    // The eyes at x 50 and 72 lie toward the right of the slab, and each pupil is 2 further right,
    // which turns the gaze that way. The second brow is steeper, falling 5 against 2.
    double x = 50 + i * 22;
    path_ellipse(cr, x, 36, 6, 4.5);
    ink_fill(cr, v ? GOLD : WASHI);
    cairo_arc(cr, x + 2, 36, 2.4, 0, 2 * M_PI);
    set_rgb(cr, INK);
    cairo_fill(cr);
    cairo_move_to(cr, x - 7, 28 - i * 1.5);
    cairo_line_to(cr, x + 6, 30 + i * 1.5);
    ink_line(cr, 1.3);
  }
  cairo_move_to(cr, 56, 50);
  cairo_curve_to(cr, 62, 47, 70, 47, 76, 50);
  ink_line(cr, 1.0);
}

void paint_skeleton(cairo_t* cr, int) {
  Rgb bone_c = hex(0xEDE4CC), shade_c = mix(hex(0xEDE4CC), OCHRE, 0.45), dark = hex(0x2A1020);
  glow(cr, 52, 48, 54, VIOLET, 0.55);
  // The spine rises from the ground mist to the base of the skull.
  const Pt s0 = {30, 104}, s1 = {22, 80}, s2 = {30, 52}, s3 = {52, 38};
  // Far arm first: it leans on the ground, fingers dug in.
  bone(cr, {40, 46}, {30, 70}, 3.2, shade_c);
  bone(cr, {30, 70}, {16, 86}, 2.6, shade_c);
  for (int i = 0; i < 4; i++) bone(cr, {16, 86}, {8.0 + i * 4, 95}, 1.4, shade_c);
  // Far ribs, in shade, then the vertebrae over them.
  for (int k = 0; k < 6; k++) {
    // The vertebrae and both sets of ribs sample the same curve, and the two rib loops use the
    // same spots, t 0.38 to 0.78, so far and near ribs start together. Moving a spine point moves
    // all of these, while pelvis, arms and skull have fixed coordinates and must be adjusted by
    // hand.
    Pt at = bezier_at(s0, s1, s2, s3, 0.38 + 0.08 * k);
    double reach = 24 - 2.2 * k;
    cairo_move_to(cr, at.x, at.y);
    cairo_curve_to(cr, at.x + reach * 0.5, at.y - 8, at.x + reach, at.y - 2, at.x + reach * 0.9, at.y + 10);
    stroke_rgb(cr, INK, 5.5);
    cairo_move_to(cr, at.x, at.y);
    cairo_curve_to(cr, at.x + reach * 0.5, at.y - 8, at.x + reach, at.y - 2, at.x + reach * 0.9, at.y + 10);
    stroke_rgb(cr, shade_c, 2.5);
  }
  for (int k = 0; k <= 16; k++) {
    double t = k / 16.0;
    // d is a second sample slightly further on, and the angle from c to d gives the direction of
    // the spine. std::fmin keeps it from passing the end of the curve at t 1, where c and d
    // coincide and atan2(0, 0) yields 0.
    Pt c = bezier_at(s0, s1, s2, s3, t), d = bezier_at(s0, s1, s2, s3, std::fmin(1, t + 0.02));
    double w = 4.6 - 1.6 * t;
    path_ellipse(cr, c.x, c.y, w * 0.72, w, std::atan2(d.y - c.y, d.x - c.x) + M_PI / 2);
    ink_fill(cr, k % 2 ? bone_c : shade_c);
  }
  // Pelvis half sunk in the mist.
  cairo_move_to(cr, 18, 96);
  cairo_curve_to(cr, 20, 84, 40, 82, 46, 92);
  cairo_curve_to(cr, 40, 96, 30, 94, 26, 100);
  cairo_close_path(cr);
  ink_fill_grad(cr, bone_c, shade_c, 84, 100);
  // Near ribs sweeping round to the breastbone.
  Pt sternum_top = {0, 0}, sternum_end = {0, 0};
  for (int k = 0; k < 6; k++) {
    Pt at = bezier_at(s0, s1, s2, s3, 0.38 + 0.08 * k);
    double reach = 30 - 2.6 * k;
    Pt end = {at.x + reach, at.y + 6 - k * 0.5};
    // k 0 is the lowest rib and k 5 the highest, and their ends are kept for the breastbone drawn
    // after the loop. The zeros set before are overwritten by these two cases; if the number of
    // ribs changes, the 5 must change with it.
    if (k == 0) sternum_end = end;
    if (k == 5) sternum_top = end;
    cairo_move_to(cr, at.x, at.y);
    cairo_curve_to(cr, at.x + reach * 0.3, at.y + 12, at.x + reach * 0.9, at.y + 12, end.x, end.y);
    stroke_rgb(cr, INK, 6.5);
    cairo_move_to(cr, at.x, at.y);
    cairo_curve_to(cr, at.x + reach * 0.3, at.y + 12, at.x + reach * 0.9, at.y + 12, end.x, end.y);
    stroke_rgb(cr, bone_c, 3.5);
  }
  path_capsule(cr, sternum_top, sternum_end, 2.2, 1.8);
  ink_fill(cr, bone_c);
  // Mist over the ground it rises from.
  for (int i = 0; i < 4; i++) {
    // The mist is translucent at 0.45 and comes after the trunk but before the near arm, so it
    // veils the foot of the spine and the pelvis and leaves the reaching arm clear.
    path_ellipse(cr, 14 + i * 22, 100 - (i % 2) * 2, 18, 5);
    set_rgb(cr, mix(WASHI, VIOLET, 0.4), 0.45);
    cairo_fill(cr);
  }
  // Near arm reaching for the fighter: upper arm, two forearm bones, a hand of jointed fingers.
  Pt shoulder = {54, 46}, elbow = {62, 70}, wrist = {84, 66};
  bone(cr, {48, 42}, shoulder, 2.6, bone_c);  // collarbone
  bone(cr, shoulder, elbow, 3.6, bone_c);
  bone(cr, elbow, wrist, 2.4, shade_c);
  bone(cr, {elbow.x + 1, elbow.y - 3}, {wrist.x - 1, wrist.y - 3}, 2.2, bone_c);
  for (int f = 0; f < 4; f++) {
    // Fingers fan out at -50, -28, -6 and 16 degrees. The two joints beyond the knuckle turn to
    // 0.35 and 0.9 radians past that, clockwise on screen, so every finger curls downward. For f 0
    // the knuckle lies near {91.5, 60.6}.
    double a = deg2rad(-50 + f * 22);
    Pt knuckle = {wrist.x + 3 + std::cos(a) * 7, wrist.y + std::sin(a) * 7};
    Pt mid = {knuckle.x + std::cos(a + 0.35) * 5.5, knuckle.y + std::sin(a + 0.35) * 5.5};
    Pt end = {mid.x + std::cos(a + 0.9) * 4.5, mid.y + std::sin(a + 0.9) * 4.5};
    bone(cr, {wrist.x + 2, wrist.y}, knuckle, 1.5, bone_c);
    bone(cr, knuckle, mid, 1.3, bone_c);
    path_taper(cr, mid, pt_add(mid, {std::cos(a + 0.6) * 2, std::sin(a + 0.6) * 2}), end, end, 2.4, 0.6);
    ink_fill(cr, shade_c);
  }
  cairo_arc(cr, wrist.x + 1, wrist.y, 3.2, 0, 2 * M_PI);  // carpals
  ink_fill(cr, shade_c);
  // Great skull leaning toward the fighter.
  cairo_move_to(cr, 40, 26);
  cairo_curve_to(cr, 38, 6, 58, -2, 74, 4);
  cairo_curve_to(cr, 88, 10, 94, 22, 92, 30);
  cairo_line_to(cr, 96, 38);
  cairo_line_to(cr, 88, 42);
  cairo_curve_to(cr, 80, 44, 60, 42, 52, 38);
  cairo_curve_to(cr, 44, 36, 40, 32, 40, 26);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(bone_c, 0.3), shade_c, 2, 42);
  // Jaw hanging open, with teeth.
  cairo_move_to(cr, 58, 40);
  cairo_line_to(cr, 92, 42);
  cairo_line_to(cr, 90, 54);
  cairo_curve_to(cr, 80, 56, 66, 54, 58, 46);
  cairo_close_path(cr);
  ink_fill(cr, shade_c);
  for (int i = 0; i < 6; i++) {
    Pt t[4] = {{66 + i * 4.3, 39}, {70 + i * 4.3, 40}, {70 + i * 4.3, 44}, {66 + i * 4.3, 43}};
    path_poly(cr, t, 4);
    ink_fill(cr, bone_c);
  }
  // Sockets burning red.
  for (int i = 0; i < 2; i++) {
    // The second socket is one unit smaller each way and 2 lower. Dark hollow, glow and gold point
    // must keep this order, since the hollow would cover the other two.
    double x = 64 + i * 16, y = 20 + i * 2;
    path_ellipse(cr, x, y, 7 - i, 6 - i);
    ink_fill(cr, dark);
    glow(cr, x + 1, y, 8, VERMILION, 0.9);
    cairo_arc(cr, x + 1, y, 2, 0, 2 * M_PI);
    set_rgb(cr, GOLD);
    cairo_fill(cr);
  }
  Pt nose[3] = {{88, 28}, {92, 34}, {86, 34}};
  path_poly(cr, nose, 3);
  ink_fill(cr, dark);
  cairo_move_to(cr, 50, 8);
  cairo_line_to(cr, 54, 16);
  cairo_line_to(cr, 50, 22);
  ink_line(cr, 0.6);
}
