// Demon yokai: the oni, the thunder and wind gods and the great serpent.
#include <cmath>

#include "enemies.h"
#include "paint.h"

namespace {

// The two control points come from the midpoint, shifted 3 left and 2 down, and from the tip,
// shifted 2 left and 4 down. A base of {46, 13} with a tip of {40, 1} gives {40, 9} and {38, 5}.
// The shifts are fixed and ignore w, so horns on both sides of a head bow to the left. The
// gradient runs from tip.y to base.y, and the callers here keep the tip above the base.
void horn(cairo_t* cr, Pt base, Pt tip, double w, Rgb c) {
  Pt mid = {(base.x + tip.x) / 2, (base.y + tip.y) / 2};
  path_taper(cr, base, {mid.x - 3, mid.y + 2}, {tip.x - 2, tip.y + 4}, tip, w, 0.8);
  ink_fill_grad(cr, lighter(c, 0.4), c, tip.y, base.y);
}

void wild_hair(cairo_t* cr, double cx, double cy, double r, Rgb c, int spikes) {
  cairo_move_to(cr, cx + r, cy);
  // Points step round in angles of pi / spikes. Odd ones stand out at 1.45 r and even ones sit at
  // r, so r 14 gives 20.3 and 14. The absolute sine keeps them at or above cy, apart from the drop
  // of 2 on even points.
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

// A limb as one shape: upper part to the joint, lower part to the end; w is the upper part's half width.
void limb(cairo_t* cr, Pt root, Pt joint, Pt end, double w, Rgb c) {
  // Both capsules have the width w * 0.8 at the joint, so there is no step there: w 7 goes from 7
  // to 5.6 and ends at 4.2. Both must be in the path before the single ink_fill_union call, which
  // colours them together.
  path_capsule(cr, root, joint, w, w * 0.8);
  path_capsule(cr, joint, end, w * 0.8, w * 0.6);
  ink_fill_union(cr, c);
}

// A riding cloud: a row of puffs on a flat belly.
void cloud(cairo_t* cr, double cx, double cy, double half_w, Rgb c) {
  for (int i = 0; i < 5; i++) {
    // u runs from -0.5 to 0.5, and the cosine lifts the middle puff by 3 and leaves the end ones
    // level. With half_w 34 and cx 50 the centres span 22.8 to 77.2, and the radii go from 8.5 at
    // the ends to 10.2 in the middle. Dividing by 4.0 keeps the fraction, which whole numbers
    // would drop.
    double u = i / 4.0 - 0.5;
    // Without a new sub-path, cairo_arc would draw a straight line from the end of the last puff
    // to the start of this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + u * half_w * 1.6, cy - 2 - 3 * std::cos(u * M_PI), half_w * (0.3 - 0.1 * std::fabs(u)),
              0, 2 * M_PI);
  }
  path_ellipse(cr, cx, cy + 2, half_w, half_w * 0.18);
  ink_fill_union(cr, c);
  for (int i = 0; i < 3; i++) {  // curls
    cairo_arc(cr, cx + (i - 1) * half_w * 0.55, cy, half_w * 0.12, deg2rad(180), deg2rad(420));
    ink_line(cr, 0.5);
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

// Makes a zigzag of four points: the ends stay on a and b, and the two inner ones are pushed to
// opposite sides, at right angles to the line, by 0.3 of its length. From {6, 90} to {20, 68} the
// inner points come to about {17.3, 86.9} and {8.7, 71.1}. The same path is stroked twice, dark at
// w + 2.5 and gold at w, which leaves a dark edge 1.25 wide on each side.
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
  // From here to cairo_restore the head is drawn in its own units round the point at. The
  // transform belongs to the caller's cairo_t, so every way out must pass through the restore.
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_scale(cr, s, s);
  double iw = ink_width;
  // ink_width lives outside this function, and line widths are scaled along with the drawing.
  // Dividing by s cancels that: at s 0.5 the width is doubled, then halved by the transform. So s
  // must not be zero. Widths handed straight to stroke_rgb get no such correction.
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
    // The factor is written 8.0 because a brace initialiser may not narrow a computed int to a
    // double, so 20 + i * 8 would be ill-formed here.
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
  // Puts the outside width back before leaving; otherwise later outlines would keep the value
  // meant for this head, for example twice the normal width after a head at s 0.5.
  ink_width = iw;
  cairo_restore(cr);
}

}  // namespace

// v indexes two four-element tables unchecked, so it must be 0 to 3. The figure is built from back
// to front, and later shapes cover earlier ones: glow, club, legs, torso, armour, loincloth, belt,
// arms, hair, horns, face and crown. Moving a block changes what hides what.
void paint_oni(cairo_t* cr, int v) {
  Rgb skins[4] = {VERMILION, mix(INDIGO, ICE, 0.35), hex(0x3A3444), hex(0xA8281C)};
  Rgb skin = skins[v];
  // Each tier above the first shows its strength: bigger horns, gold studs, armour, a crown.
  const double horn_scale[4] = {1.0, 1.3, 1.2, 1.45};
  double hs = horn_scale[v];
  if (v == 3) glow(cr, 50, 50, 52, GOLD, 0.3);
  // Club raised behind the shoulder.
  path_capsule(cr, {74, 60}, {88, 8}, 3, 9);
  ink_fill_grad(cr, hex(0x4A4A56), hex(0x2A2A34), 8, 60);
  for (int i = 0; i < 6; i++) {
    double t = 0.25 + i * 0.13;
    // x and y follow the club's axis from {74, 60} to {88, 8}, and the studs alternate 4 to the
    // left and 4 to the right of it. The first has t 0.25 and lands at {73.5, 47}, the last has t
    // 0.9 and lands at {90.6, 13.2}.
    double x = 74 + 14 * t, y = 60 - 52 * t;
    cairo_arc(cr, x + (i % 2 ? 4 : -4), y, v ? 2.2 : 1.8, 0, 2 * M_PI);
    ink_fill(cr, v >= 1 ? GOLD : hex(0xB0B0B8));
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
  if (v >= 1) {  // a studded belt
    Pt belt[4] = {{31, 62}, {69, 62}, {69, 67}, {31, 67}};
    path_poly(cr, belt, 4);
    ink_fill(cr, hex(0x2A2A34));
    for (int i = 0; i < 6; i++) {
      cairo_arc(cr, 35 + i * 6.5, 64.5, 1.5, 0, 2 * M_PI);
      ink_fill(cr, GOLD);
    }
  }
  // Arms: the near one grips the club.
  path_taper(cr, {66, 38}, {76, 44}, {78, 52}, {76, 60}, 14, 10);
  ink_fill(cr, skin);
  cairo_arc(cr, 76, 60, 6, 0, 2 * M_PI);
  ink_fill(cr, skin);
  path_taper(cr, {32, 38}, {22, 46}, {20, 54}, {22, 64}, 13, 9);
  ink_fill(cr, darker(skin, 0.15));
  if (v >= 1)  // gold arm rings
    for (Pt r : {Pt{76, 53}, Pt{21, 57}}) {
      path_ellipse(cr, r.x, r.y, 6, 2.2, -0.15);
      ink_fill(cr, GOLD);
    }
  // Head with horns and hair.
  wild_hair(cr, 46, 24, 14 + v * 1.5, v == 3 ? WASHI : INK, 6);
  // hs moves the tip outward and upward and also widens the base. At v 0 the left tip is {32, -4};
  // at v 3 it is {30.2, -6.7}, further above y 0.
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
  Rgb skin = hex(0xD9412B), far_skin = darker(skin, 0.22);
  glow(cr, 50, 46, 52, GOLD, 0.35);
  // Ring of drums behind him, joined by a hoop.
  cairo_arc(cr, 50, 44, 42, deg2rad(150), deg2rad(390));
  stroke_rgb(cr, INK, 5);
  cairo_arc(cr, 50, 44, 42, deg2rad(150), deg2rad(390));
  stroke_rgb(cr, OCHRE, 2.5);
  for (int i = 0; i < 8; i++) {
    // Seven gaps of 34.3 degrees fill the 240 of the hoop, so the first and last drums sit on its
    // ends, near {13.6, 65} and {86.4, 65}. Another drum count needs another step.
    double a = deg2rad(150 + i * 34.3);
    drum(cr, 50 + std::cos(a) * 42, 44 + std::sin(a) * 42, 9);
  }
  // The heavenly scarf: a loop behind the shoulders whose ends stream away on both sides.
  cairo_arc(cr, 51, 30, 20, deg2rad(170), deg2rad(370));
  stroke_rgb(cr, INK, 6.5);
  cairo_arc(cr, 51, 30, 20, deg2rad(170), deg2rad(370));
  stroke_rgb(cr, PINE, 3.5);
  path_taper(cr, {32, 34}, {22, 46}, {14, 52}, {4, 64}, 6, 2);
  ink_fill(cr, PINE);
  path_taper(cr, {70, 34}, {82, 44}, {88, 54}, {98, 62}, 6, 2);
  ink_fill(cr, PINE);
  cloud(cr, 50, 90, 34, mix(WASHI, VIOLET, 0.25));
  // Squatting on the cloud, knees wide: far leg back, near leg forward.
  limb(cr, {44, 64}, {30, 70}, {34, 84}, 7, far_skin);
  limb(cr, {56, 64}, {72, 68}, {70, 84}, 7.5, skin);
  for (Pt f : {Pt{33, 86}, Pt{73, 86}}) {
    path_ellipse(cr, f.x, f.y, 6, 3);
    ink_fill(cr, darker(skin, 0.1));
  }
  // A heavy chest, broad at the shoulders.
  cairo_move_to(cr, 32, 38);
  cairo_curve_to(cr, 42, 30, 62, 30, 70, 38);
  cairo_curve_to(cr, 70, 50, 62, 58, 60, 66);
  cairo_line_to(cr, 42, 66);
  cairo_curve_to(cr, 38, 58, 30, 50, 32, 38);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(skin, 0.18), darker(skin, 0.15), 32, 66);
  cairo_move_to(cr, 42, 44);
  cairo_curve_to(cr, 47, 48, 55, 48, 60, 44);
  cairo_move_to(cr, 51, 50);
  cairo_line_to(cr, 51, 60);
  ink_line(cr, 0.6);
  // Tiger-skin wrap round the hips.
  cairo_move_to(cr, 38, 62);
  cairo_line_to(cr, 64, 62);
  cairo_line_to(cr, 68, 74);
  cairo_line_to(cr, 52, 70);
  cairo_line_to(cr, 34, 74);
  cairo_close_path(cr);
  ink_fill(cr, GOLD);
  for (int i = 0; i < 4; i++) {
    cairo_move_to(cr, 40 + i * 7, 63);
    cairo_line_to(cr, 42 + i * 7, 70);
    ink_line(cr, 1.1);
  }
  // Both arms raised, each swinging a drumstick.
  limb(cr, {66, 40}, {80, 34}, {84, 20}, 5.5, skin);
  limb(cr, {36, 40}, {22, 34}, {18, 20}, 5.5, far_skin);
  // h matches the end points of the two arms drawn above. Stick, knob and fist follow in that
  // order so that the fist closes over the stick.
  for (int k = 0; k < 2; k++) {
    Pt h = k ? Pt{84, 20} : Pt{18, 20};
    Pt e = k ? Pt{96, 8} : Pt{8, 6};
    path_capsule(cr, h, e, 1.8, 1.8);
    ink_fill(cr, WASHI);
    cairo_arc(cr, e.x, e.y, 3.2, 0, 2 * M_PI);
    ink_fill(cr, WASHI);
    cairo_arc(cr, h.x, h.y, 4, 0, 2 * M_PI);
    ink_fill(cr, k ? skin : far_skin);
  }
  bolt(cr, {6, 90}, {20, 68}, 3);
  bolt(cr, {96, 92}, {84, 72}, 3);
  wild_hair(cr, 50, 24, 14, INK, 7);
  horn(cr, {46, 13}, {40, 1}, 5, WASHI);
  horn(cr, {56, 13}, {62, 1}, 5, WASHI);
  demon_face(cr, 54, 26, 1.0, skin, GOLD);
}

void paint_fujin(cairo_t* cr, int) {
  Rgb skin = lighter(PINE, 0.15), far_skin = darker(skin, 0.22);
  Rgb bag = mix(WASHI, OCHRE, 0.22);
  // A scarf streaming out behind him.
  path_ribbon(cr, {44, 46}, {24, 40}, {20, 66}, {2, 58},
              [](double t) { return 5 - 3 * t + std::sin(t * 9) * 1.2; });
  ink_fill(cr, VIOLET);
  cloud(cr, 46, 92, 36, mix(WASHI, ICE, 0.35));
  // Striding through the air: the far leg trails, the near leg reaches for the fighter.
  limb(cr, {44, 64}, {34, 76}, {22, 84}, 6, far_skin);
  limb(cr, {54, 64}, {68, 72}, {70, 86}, 6.5, skin);
  path_ellipse(cr, 19, 85, 5.5, 2.8, 0.3);
  ink_fill(cr, far_skin);
  path_ellipse(cr, 74, 88, 6, 3);
  ink_fill(cr, skin);
  // A lean body, leaning into the wind.
  cairo_move_to(cr, 40, 42);
  cairo_curve_to(cr, 48, 36, 62, 36, 68, 42);
  cairo_curve_to(cr, 66, 52, 60, 60, 58, 66);
  cairo_line_to(cr, 42, 66);
  cairo_curve_to(cr, 40, 58, 36, 50, 40, 42);
  cairo_close_path(cr);
  ink_fill_grad(cr, lighter(skin, 0.15), darker(skin, 0.15), 36, 66);
  cairo_move_to(cr, 48, 46);
  cairo_curve_to(cr, 52, 49, 58, 49, 62, 46);
  ink_line(cr, 0.6);
  Pt loin[5] = {{40, 60}, {60, 60}, {64, 72}, {50, 68}, {38, 72}};
  path_poly(cr, loin, 5);
  ink_fill(cr, hex(0x5A8AC8));
  // The wind bag: a great sack arching over his head, both mouths in his fists.
  path_ribbon(cr, {22, 44}, {6, -2}, {78, -14}, {82, 40}, [](double t) {
    // Width along the bag for t from 0 to 1: 8 at the mouths and 27 in the middle. The squared
    // sine adds three bulges, at t 1/6, 1/2 and 5/6. Past t 1 the first sine turns negative, and
    // std::pow with the exponent 0.7 would return NaN.
    return 8 + 14 * std::pow(std::sin(M_PI * t), 0.7) + 5 * std::pow(std::sin(3 * M_PI * t), 2);
  });
  ink_fill_grad(cr, lighter(bag, 0.3), darker(bag, 0.12), -4, 44);
  for (int i = 0; i < 3; i++) {
    double u = 0.25 + 0.25 * i;
    // These four points repeat those of the bag, so the creases follow its centre line at u 0.25,
    // 0.5 and 0.75. Change both together.
    Pt p = bezier_at({22, 44}, {6, -2}, {78, -14}, {82, 40}, u);
    cairo_arc(cr, p.x, p.y, 8 + 2 * (i % 2), deg2rad(200), deg2rad(330));
    stroke_rgb(cr, OCHRE, 1.0, 0.7);
  }
  // Arms up to the mouths of the bag, cords tied round them.
  limb(cr, {64, 42}, {76, 50}, {82, 40}, 5, skin);
  limb(cr, {42, 42}, {30, 50}, {22, 44}, 5, far_skin);
  for (Pt m : {Pt{82, 40}, Pt{22, 44}}) {
    cairo_arc(cr, m.x, m.y, 4, 0, 2 * M_PI);
    ink_fill(cr, m.x > 50 ? skin : far_skin);
    cairo_move_to(cr, m.x - 5, m.y - 4);
    cairo_line_to(cr, m.x + 5, m.y - 6);
    stroke_rgb(cr, VERMILION, 1.6);
  }
  // Gusts streaming from the near mouth toward the fighter.
  for (int i = 0; i < 3; i++) {
    double y = 48 + i * 8;
    cairo_move_to(cr, 84, y - 4);
    cairo_curve_to(cr, 90, y - 8, 94, y + 2, 100, y - 2);
    stroke_rgb(cr, {1, 1, 1}, 2.0, 0.85);
  }
  wild_hair(cr, 52, 28, 12, hex(0x7A3A2A), 6);
  horn(cr, {56, 17}, {60, 6}, 5, WASHI);
  demon_face(cr, 56, 30, 0.95, skin, VERMILION);
  // Puffed cheek, blowing.
  cairo_arc(cr, 66, 34, 3.2, 0, 2 * M_PI);
  set_rgb(cr, lighter(skin, 0.35), 0.8);
  cairo_fill(cr);
}

void paint_serpent(cairo_t* cr, int v) {
  if (v == 0) {  // one head on a coiling neck
    Rgb sc = hex(0x2F5A3C);
    path_taper(cr, {8, 98}, {-4, 56}, {34, 60}, {30, 30}, 30, 20);
    ink_fill_grad(cr, lighter(sc, 0.15), darker(sc, 0.2), 28, 98);
    path_taper(cr, {12, 96}, {4, 62}, {38, 64}, {34, 36}, 10, 7);
    set_rgb(cr, mix(GOLD, WASHI, 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 6; i++) {
      cairo_move_to(cr, 4 + i * 6, 88 - i * 10);
      cairo_line_to(cr, 16 + i * 6, 86 - i * 10);
      ink_line(cr, 0.5);
    }
    serpent_head(cr, {34, 28}, 1.3, sc, true);
    return;
  }
  // Eight heads rising from one body: a back row and a front row.
  Rgb cols[4] = {hex(0x2F5A3C), hex(0x4A3A6A), hex(0x3A6A4A), hex(0x5A4A7A)};
  glow(cr, 50, 56, 52, VERMILION, 0.3);
  for (int i = 0; i < 8; i++) {
    // The first four are the back row, so the front row paints over them. For example, i 5 is in
    // front with k 1: base x 38, head at {27, 44}, colour cols[1], breathing fire. A head spacing
    // of 21 against a base spacing of 14 makes the necks fan out.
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
  // The body spans y 76 to 100 and covers the neck bases at y 84, so it must come after the heads.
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
