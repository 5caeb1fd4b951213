// The fighter painter: solves the skeleton of a pose and dresses it in kimono, hakama, headband and katana.
#include "fighter.h"

#include <cmath>
#include <utility>

#include "paint.h"

namespace {

constexpr double THIGH = 20, SHIN = 20, UPPER_ARM = 13, FOREARM = 12;
constexpr double NECK = 25, SHOULDER = 21, BLADE = 44;
constexpr double TOP_CLEAR = 5;  // the tip sits this far below the cell top; the blade's width and ink take 2

const Rgb KIMONO = lighter(hex(0x2B3A67), 0.16);
const Rgb KIMONO_LIGHT = lighter(hex(0x2B3A67), 0.42);
const Rgb HAKAMA = mix(hex(0x2B3A67), hex(0x1B1B1F), 0.3);
const Rgb HAKAMA_LIGHT = lighter(hex(0x2B3A67), 0.1);
const Rgb HAIR = hex(0x1B1B1F);
const Rgb BAND = hex(0xF8F4EA);

struct Skeleton {
  Pt hip, hip_f, hip_b, knee_f, knee_b, foot_f, foot_b;
  Pt neck, head, shoulder_f, shoulder_b, elbow_f, elbow_b, hand_f, hand_b;
  Pt up, fwd;  // unit vectors of the spine frame
  double sword;
};

// Two-bone reach: the middle joint for a chain from a toward t; side picks the bend.
Pt solve_joint(Pt a, Pt& t, double l1, double l2, int side) {
  double dx = t.x - a.x, dy = t.y - a.y;
  double d = std::hypot(dx, dy);
  double ux = d > 1e-6 ? dx / d : 0, uy = d > 1e-6 ? dy / d : 1;
  double dmax = l1 + l2 - 0.05, dmin = std::fabs(l1 - l2) + 0.5;
  if (d > dmax) {
    d = dmax;
    t = {a.x + ux * d, a.y + uy * d};
  }
  if (d < dmin) d = dmin;
  double along = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
  double h = std::sqrt(std::fmax(0.0, l1 * l1 - along * along));
  return {a.x + ux * along - side * uy * h, a.y + uy * along + side * ux * h};
}

Skeleton solve(const Pose& p) {
  Skeleton s;
  double l = deg2rad(p.lean);
  s.up = {-std::sin(l), -std::cos(l)};
  s.fwd = {-std::cos(l), std::sin(l)};
  s.hip = {p.hip_x, p.hip_y};
  s.hip_f = pt_add(s.hip, pt_scale(s.fwd, 2.5));
  s.hip_b = pt_add(s.hip, pt_scale(s.fwd, -2.5));
  s.foot_f = {p.foot_f_x, p.foot_f_y};
  s.foot_b = {p.foot_b_x, p.foot_b_y};
  s.knee_f = solve_joint(s.hip_f, s.foot_f, THIGH, SHIN, -1);
  s.knee_b = solve_joint(s.hip_b, s.foot_b, THIGH, SHIN, -1);
  s.neck = pt_add(s.hip, pt_scale(s.up, NECK));
  double hl = deg2rad(p.lean * 0.6 + p.head_tilt);
  s.head = pt_add(s.neck, {-std::sin(hl) * 9.3, -std::cos(hl) * 9.3});
  s.shoulder_f = pt_add(s.hip, pt_scale(s.up, SHOULDER));
  s.shoulder_b = pt_add(s.shoulder_f, pt_scale(s.fwd, -3));
  s.hand_f = pt_add(s.shoulder_f, {p.hand_f_dx, p.hand_f_dy});
  s.elbow_f = solve_joint(s.shoulder_f, s.hand_f, UPPER_ARM, FOREARM, p.elbow_f);
  s.sword = p.sword;
  Pt d = pt_dir(p.sword, 1);
  if (p.two_hands && p.sword_in_hand)
    s.hand_b = pt_add(s.hand_f, pt_scale(d, -6.5));
  else
    s.hand_b = pt_add(s.shoulder_b, {p.hand_b_dx, p.hand_b_dy});
  s.elbow_b = solve_joint(s.shoulder_b, s.hand_b, UPPER_ARM, FOREARM, p.elbow_b);
  return s;
}

void draw_leg(cairo_t* cr, Pt hip, Pt knee, Pt foot, bool front) {
  Rgb top = front ? HAKAMA_LIGHT : darker(HAKAMA_LIGHT, 0.25);
  Rgb bot = front ? HAKAMA : darker(HAKAMA, 0.3);
  // Foot first: the hakama hem falls over the ankle.
  Pt toe = pt_add(foot, {-7, 0.5});
  path_capsule(cr, pt_add(foot, {0.5, -0.5}), toe, 3.0, 2.4);
  ink_fill(cr, WASHI);
  // Hakama leg: thigh then a flared lower leg.
  path_capsule(cr, hip, knee, 7.0, 6.2);
  ink_fill_grad(cr, top, bot, hip.y - 6, knee.y + 6);
  double ang = std::atan2(foot.y - knee.y, foot.x - knee.x);
  double nx = -std::sin(ang), ny = std::cos(ang);
  Pt hem = pt_add(foot, {std::cos(ang) * -2.2, std::sin(ang) * -2.2});
  Pt q[4] = {{knee.x + nx * 6.2, knee.y + ny * 6.2},
             {hem.x + nx * 8.5, hem.y + ny * 8.5},
             {hem.x - nx * 8.5, hem.y - ny * 8.5},
             {knee.x - nx * 6.2, knee.y - ny * 6.2}};
  path_poly(cr, q, 4);
  ink_fill_grad(cr, top, bot, knee.y - 6, hem.y + 4);
  // Pleat line down the shin.
  cairo_move_to(cr, knee.x + nx * 1.5, knee.y + ny * 1.5);
  cairo_line_to(cr, hem.x + nx * 2.5, hem.y + ny * 2.5);
  ink_line(cr, 0.45);
}

void draw_skirt(cairo_t* cr, const Skeleton& s) {
  // The hakama's pleated front joins both thighs below the belt.
  Pt w1 = pt_add(pt_add(s.hip, pt_scale(s.fwd, 8)), pt_scale(s.up, 3));
  Pt w2 = pt_add(pt_add(s.hip, pt_scale(s.fwd, -8.5)), pt_scale(s.up, 3));
  Pt kf = pt_add(s.hip_f, pt_scale({s.knee_f.x - s.hip_f.x, s.knee_f.y - s.hip_f.y}, 0.6));
  Pt kb = pt_add(s.hip_b, pt_scale({s.knee_b.x - s.hip_b.x, s.knee_b.y - s.hip_b.y}, 0.6));
  Pt left = kf.x < kb.x ? kf : kb, right = kf.x < kb.x ? kb : kf;
  Pt q[5] = {w1, {left.x - 6.5, left.y + 1}, {(left.x + right.x) / 2, std::fmax(left.y, right.y) - 3},
             {right.x + 6.5, right.y + 1}, w2};
  path_poly(cr, q, 5);
  ink_fill_grad(cr, HAKAMA_LIGHT, HAKAMA, s.hip.y - 4, std::fmax(left.y, right.y));
}

void draw_torso(cairo_t* cr, const Skeleton& s) {
  auto at = [&](double f, double u) { return pt_add(s.hip, pt_add(pt_scale(s.fwd, f), pt_scale(s.up, u))); };
  Pt q[8] = {at(7.5, 1), at(8.8, 10), at(8, 17.5), at(4.5, 23), at(-5, 23.5),
             at(-9.5, 19), at(-9.8, 8), at(-9, 1)};
  path_poly(cr, q, 8);
  Pt top = at(0, 24), bot = at(0, 0);
  ink_fill_grad(cr, KIMONO_LIGHT, KIMONO, std::fmin(top.y, bot.y), std::fmax(top.y, bot.y));
  // White under-collar in a V.
  Pt v[4] = {at(-0.5, 23.5), at(3.8, 22.8), at(6.8, 13), at(4.5, 12)};
  path_poly(cr, v, 4);
  ink_fill(cr, BAND);
  cairo_move_to(cr, at(-2.5, 23.5).x, at(-2.5, 23.5).y);
  cairo_line_to(cr, at(5.5, 10).x, at(5.5, 10).y);
  ink_line(cr, 0.5);
  // Belt with a vermilion cord.
  Pt b[4] = {at(7.8, 1), at(7.6, 6.5), at(-8.8, 6.5), at(-8.6, 1)};
  path_poly(cr, b, 4);
  ink_fill(cr, hex(0x23232B));
  Pt c1 = at(7.6, 3.8), c2 = at(-8.6, 3.8);
  cairo_move_to(cr, c1.x, c1.y);
  cairo_line_to(cr, c2.x, c2.y);
  stroke_rgb(cr, VERMILION, 1.4);
  // A fold highlight on the chest.
  Pt h1 = at(-5, 20), h2 = at(-5.5, 10);
  cairo_move_to(cr, h1.x, h1.y);
  cairo_line_to(cr, h2.x, h2.y);
  stroke_rgb(cr, lighter(KIMONO_LIGHT, 0.35), 1.0, 0.8);
}

void draw_scabbard(cairo_t* cr, const Skeleton& s, bool with_hilt) {
  Pt mouth = pt_add(pt_add(s.hip, pt_scale(s.fwd, 6)), pt_scale(s.up, 4));
  Pt end = pt_add(mouth, pt_add(pt_scale(s.fwd, -34), pt_scale(s.up, -13)));
  path_capsule(cr, mouth, end, 2.0, 2.0);
  ink_fill(cr, hex(0x3A2430));
  path_capsule(cr, pt_add(end, pt_scale(s.fwd, 3)), end, 2.0, 2.0);
  ink_fill(cr, GOLD);
  if (with_hilt) {
    Pt d = pt_scale(pt_add(mouth, pt_scale(end, -1)), 1.0 / 36.0);
    Pt g = pt_add(mouth, pt_scale(d, 1.5));
    path_ellipse(cr, g.x, g.y, 1.6, 3.8, std::atan2(d.y, d.x));
    ink_fill(cr, GOLD);
    Pt pom = pt_add(mouth, pt_scale(d, 11));
    path_capsule(cr, pt_add(mouth, pt_scale(d, 2.5)), pom, 1.9, 1.9);
    ink_fill(cr, hex(0x2A2340));
  }
}

void draw_sword(cairo_t* cr, Pt hand, double angle) {
  Pt d = pt_dir(angle, 1);
  Pt n = {-d.y, d.x};
  Pt pommel = pt_add(hand, pt_scale(d, -10.5));
  Pt guard = pt_add(hand, pt_scale(d, 3.2));
  // Blade with a gentle curve toward its back.
  const int K = 12;
  Pt edge[K + 1], back[K + 1];
  for (int i = 0; i <= K; i++) {
    double t = (double)i / K;
    double bend = 2.2 * t * t;
    Pt c = pt_add(guard, pt_add(pt_scale(d, 1 + BLADE * t), pt_scale(n, bend)));
    double w = t < 0.9 ? 1.55 : 1.55 * (1 - t) / 0.1;
    edge[i] = pt_add(c, pt_scale(n, -w));
    back[i] = pt_add(c, pt_scale(n, w * 0.9));
  }
  cairo_move_to(cr, edge[0].x, edge[0].y);
  for (int i = 1; i <= K; i++) cairo_line_to(cr, edge[i].x, edge[i].y);
  for (int i = K; i >= 0; i--) cairo_line_to(cr, back[i].x, back[i].y);
  cairo_close_path(cr);
  set_rgb(cr, STEEL);
  cairo_fill_preserve(cr);
  ink_line(cr, 0.6);
  // Edge shine.
  cairo_move_to(cr, edge[1].x * 0.5 + back[1].x * 0.5, edge[1].y * 0.5 + back[1].y * 0.5);
  for (int i = 2; i < K; i++)
    cairo_line_to(cr, edge[i].x * 0.55 + back[i].x * 0.45, edge[i].y * 0.55 + back[i].y * 0.45);
  stroke_rgb(cr, {1, 1, 1}, 0.9, 0.9);
  // Hilt wrapped in dark cord, then the gold guard.
  path_capsule(cr, pommel, guard, 2.0, 2.0);
  ink_fill(cr, hex(0x2A2340));
  for (int i = 1; i < 4; i++) {
    Pt c = pt_add(pommel, pt_scale(d, 3.3 * i));
    cairo_arc(cr, c.x, c.y, 0.7, 0, 2 * M_PI);
    set_rgb(cr, WASHI, 0.9);
    cairo_fill(cr);
  }
  path_ellipse(cr, guard.x, guard.y, 1.7, 4.2, std::atan2(d.y, d.x));
  ink_fill(cr, GOLD);
  cairo_move_to(cr, guard.x - n.x * 2.5, guard.y - n.y * 2.5);
  cairo_line_to(cr, guard.x - n.x * 0.5, guard.y - n.y * 0.5);
  stroke_rgb(cr, lighter(GOLD, 0.6), 0.8);
}

void draw_arm(cairo_t* cr, Pt shoulder, Pt elbow, Pt hand, bool front) {
  Rgb sleeve = front ? KIMONO : darker(KIMONO, 0.3);
  Rgb skin = front ? SKIN : darker(SKIN, 0.2);
  path_capsule(cr, elbow, hand, 3.1, 2.6);
  ink_fill(cr, skin);
  cairo_arc(cr, hand.x, hand.y, 3.1, 0, 2 * M_PI);
  ink_fill(cr, skin);
  // The sleeve is tied back, a short wide cuff over the upper arm.
  path_capsule(cr, shoulder, elbow, 5.4, 4.6);
  ink_fill_grad(cr, front ? KIMONO_LIGHT : sleeve, sleeve, shoulder.y - 5, elbow.y + 5);
  // White under-sleeve showing where the cord ties the sleeve back.
  double len = std::hypot(shoulder.x - elbow.x, shoulder.y - elbow.y) + 1e-6;
  Pt u = {(shoulder.x - elbow.x) / len, (shoulder.y - elbow.y) / len};
  Pt c = pt_add(elbow, pt_scale(u, 2.0));
  cairo_move_to(cr, c.x - u.y * 3.8, c.y + u.x * 3.8);
  cairo_line_to(cr, c.x + u.y * 3.8, c.y - u.x * 3.8);
  stroke_rgb(cr, front ? hex(0xF8F4EA) : darker(hex(0xF8F4EA), 0.2), 1.6);
}

void draw_fist(cairo_t* cr, Pt hand, bool front) {
  cairo_arc(cr, hand.x, hand.y, 3.1, 0, 2 * M_PI);
  ink_fill(cr, front ? SKIN : darker(SKIN, 0.2));
}

void draw_tails(cairo_t* cr, const Skeleton& s, const Pose& p) {
  Pt knot = pt_add(s.head, pt_add(pt_scale(s.fwd, -7.5), pt_scale(s.up, 2.5)));
  for (int k = 0; k < 2; k++) {
    double len = k ? 15 : 19;
    double a = deg2rad(-70 - p.tail - k * 14);  // mostly streaming back (right)
    Pt dir = {-std::sin(a), std::cos(a)};
    Pt end = pt_add(knot, pt_scale(dir, len));
    Pt mid = pt_add(knot, pt_add(pt_scale(dir, len * 0.5), {0, k ? 3.0 : -2.5}));
    cairo_move_to(cr, knot.x, knot.y - 1.6);
    cairo_curve_to(cr, mid.x, mid.y - 1.8, mid.x, mid.y - 1.8, end.x, end.y);
    cairo_curve_to(cr, mid.x, mid.y + 1.6, mid.x, mid.y + 1.6, knot.x, knot.y + 1.6);
    cairo_close_path(cr);
    ink_fill(cr, k ? darker(BAND, 0.12) : BAND);
  }
}

void draw_head(cairo_t* cr, const Skeleton& s, const Pose& p) {
  cairo_save(cr);
  cairo_translate(cr, s.head.x, s.head.y);
  cairo_rotate(cr, -deg2rad(p.lean * 0.6 + p.head_tilt));
  cairo_scale(cr, 1.12, 1.12);
  // Ponytail behind; lying down, it spreads on the ground past the crown instead of propping up the head.
  if (p.roll != 0)
    path_drop(cr, 4.5, -6, 2.8, 7, -12);
  else
    path_drop(cr, 6.5, -6, 3.2, 15, -1 + p.tail * 0.05);
  ink_fill(cr, HAIR);
  // Face with a small jaw toward the front.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 7.6, deg2rad(-100), deg2rad(110));
  cairo_line_to(cr, -3.5, 8.4);
  cairo_line_to(cr, -6.4, 5.4);
  cairo_line_to(cr, -7.4, 2.2);
  cairo_line_to(cr, -8.4, 0.8);
  cairo_line_to(cr, -7.6, -1.5);
  cairo_close_path(cr);
  ink_fill(cr, SKIN);
  // Hair cap over the crown and back of the head.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.6, -0.6, 8.0, deg2rad(-172), deg2rad(70));
  cairo_curve_to(cr, 4.5, 4.0, 5.0, 0.5, 3.0, -1.5);
  cairo_curve_to(cr, 0.0, -3.4, -5.5, -3.6, -8.0, -2.6);
  cairo_close_path(cr);
  ink_fill(cr, HAIR);
  cairo_move_to(cr, -2.5, -6.0);
  cairo_curve_to(cr, 0.5, -7.6, 3.5, -7.2, 5.5, -5.0);
  stroke_rgb(cr, hex(0x5A6690), 1.0, 0.9);
  // Headband.
  cairo_move_to(cr, -8.0, -3.4);
  cairo_curve_to(cr, -3, -5.4, 3, -5.2, 8.2, -2.2);
  cairo_line_to(cr, 8.0, 0.8);
  cairo_curve_to(cr, 3, -1.8, -3, -2.2, -7.9, -0.4);
  cairo_close_path(cr);
  ink_fill(cr, BAND);
  // Eye, brow and ear.
  cairo_move_to(cr, -6.0, 1.4);
  cairo_line_to(cr, -3.6, 1.0);
  stroke_rgb(cr, INK, 1.5);
  cairo_move_to(cr, -6.4, -0.4);
  cairo_line_to(cr, -3.2, -1.0);
  stroke_rgb(cr, INK, 0.8);
  cairo_arc(cr, 2.6, 2.4, 1.7, 0, 2 * M_PI);
  set_rgb(cr, darker(SKIN, 0.12));
  cairo_fill_preserve(cr);
  ink_line(cr, 0.45);
  cairo_move_to(cr, -5.0, 5.8);
  cairo_line_to(cr, -3.4, 5.6);
  stroke_rgb(cr, darker(SKIN, 0.45), 0.8);
  cairo_restore(cr);
}

// Keeps a held blade inside the cell once the figure has been placed: above the ground line, and two pixels
// clear of the cell's top.
double keep_blade_inside(const Skeleton& s, double shift) {
  double a = s.sword;
  for (int i = 0; i < 60; i++) {
    Pt tip = pt_add(s.hand_f, pt_dir(a, BLADE + 5));
    double m = std::fmod(a + 720.0, 360.0);
    if (tip.y + shift > BASELINE - 3)
      a += (m < 180) ? 3 : -3;  // forward half swings up toward 90, back half toward 270
    else if (tip.y + shift < TOP_CLEAR)
      a += (m < 180) ? -3 : 3;  // a raised blade leans away from straight up
    else
      break;
  }
  return a;
}

void draw_figure(cairo_t* cr, const Pose& p, bool body_only, double shift) {
  Skeleton s = solve(p);
  if (!body_only) s.sword = keep_blade_inside(s, shift);
  cairo_save(cr);
  cairo_translate(cr, p.dx, 0);
  if (p.flip) {
    cairo_translate(cr, p.hip_x, 0);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -p.hip_x, 0);
  }
  if (p.roll != 0) {
    cairo_translate(cr, p.hip_x, p.hip_y);
    cairo_rotate(cr, deg2rad(p.roll));
    cairo_translate(cr, -p.hip_x, -p.hip_y);
  }
  bool hold = p.sword_in_hand && !p.sword_dropped;
  // Lying down, the scabbard would stand up off the hip and prop the body above the ground.
  if (p.roll == 0) draw_scabbard(cr, s, !p.sword_in_hand);
  if (!(hold && p.two_hands)) draw_arm(cr, s.shoulder_b, s.elbow_b, s.hand_b, false);
  draw_leg(cr, s.hip_b, s.knee_b, s.foot_b, false);
  draw_skirt(cr, s);
  draw_leg(cr, s.hip_f, s.knee_f, s.foot_f, true);
  draw_torso(cr, s);
  draw_tails(cr, s, p);
  // Raised arms pass behind the head so the face stays readable; the fists go back on top.
  bool raised = p.hand_f_dy < -6;
  if (!raised) draw_head(cr, s, p);
  if (hold && p.two_hands) draw_arm(cr, s.shoulder_b, s.elbow_b, s.hand_b, false);
  if (raised) {
    draw_arm(cr, s.shoulder_f, s.elbow_f, s.hand_f, true);
    draw_head(cr, s, p);
  }
  if (hold && !body_only) draw_sword(cr, s.hand_f, s.sword);
  if (!raised) draw_arm(cr, s.shoulder_f, s.elbow_f, s.hand_f, true);
  if (raised) {
    if (hold && p.two_hands) draw_fist(cr, s.hand_b, false);
    draw_fist(cr, s.hand_f, true);
  }
  cairo_restore(cr);
}

// Outer edge of a slash trail at step t of its sweep; pass 0 is the wide pale halo, pass 1 the bright core.
Pt slash_edge(const Slash& sl, double t, int pass) {
  double wmul = pass == 0 ? 1.9 : 1.0;
  double a = deg2rad(sl.a0 + (sl.a1 - sl.a0) * t);
  double r = sl.r + sl.width * wmul * std::pow(std::sin(M_PI * t), 0.8) * (0.35 + 0.65 * t);
  return {sl.cx + std::cos(a) * r, sl.cy + std::sin(a) * r * sl.flat};
}

void draw_slash(cairo_t* cr, const Slash& sl) {
  const int K = 40;
  double a0 = deg2rad(sl.a0), a1 = deg2rad(sl.a1);
  for (int pass = 0; pass < 2; pass++) {
    for (int i = 0; i <= K; i++) {
      Pt e = slash_edge(sl, (double)i / K, pass);
      if (i == 0)
        cairo_move_to(cr, e.x, e.y);
      else
        cairo_line_to(cr, e.x, e.y);
    }
    for (int i = K; i >= 0; i--) {
      double a = a0 + (a1 - a0) * i / K;
      cairo_line_to(cr, sl.cx + std::cos(a) * sl.r, sl.cy + std::sin(a) * sl.r * sl.flat);
    }
    cairo_close_path(cr);
    if (pass == 0)
      set_rgb(cr, ICE, 0.35);
    else
      set_rgb(cr, WASHI, 0.92);
    cairo_fill(cr);
  }
}

// Moves a trail down until its halo clears the cell's top.
void keep_slash_inside(Slash& sl) {
  double top = 1e9;
  for (int i = 0; i <= 40; i++) top = std::fmin(top, slash_edge(sl, i / 40.0, 0).y);
  if (top < TOP_CLEAR - 2) sl.cy += TOP_CLEAR - 2 - top;
}

// First and last rows holding ink in an ARGB32 surface ({-1, -1} if none).
std::pair<int, int> opaque_rows(cairo_surface_t* s) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  int first = -1, last = -1;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (d[y * stride + x * 4 + 3] >= 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

}  // namespace

void paint_fighter_cell(cairo_t* cr, double ox, double oy, const Pose& p) {
  ink_width = 2.0;
  // Measure the body alone so the feet (or the lying body) land on the baseline.
  const int PAD = 64;
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CELL_W + 2 * PAD, CELL_H + 2 * PAD);
  cairo_t* pc = cairo_create(probe);
  cairo_translate(pc, PAD, PAD);
  draw_figure(pc, p, true, 0);
  cairo_destroy(pc);
  auto [high, low] = opaque_rows(probe);
  cairo_surface_destroy(probe);
  double shift = (BASELINE - p.lift) - (low - PAD);
  // A leap may not carry the head out of the cell.
  shift = std::fmax(shift, TOP_CLEAR - (high - PAD));

  cairo_save(cr);
  cairo_rectangle(cr, ox, oy, CELL_W, CELL_H);
  cairo_clip(cr);
  cairo_translate(cr, ox, oy);
  // Soft ground shadow, shrinking while airborne.
  double sw = p.roll != 0 ? 38 : 22 - p.lift * 0.3;
  double sx = p.hip_x + p.dx + (p.roll != 0 ? -6 : 0);
  cairo_save(cr);
  cairo_translate(cr, sx, BASELINE + 0.5);
  cairo_scale(cr, sw, 3.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  set_rgb(cr, INK, 0.22);
  cairo_fill(cr);

  if (p.aura > 0) {
    glow(cr, p.hip_x + p.dx, p.hip_y + shift - 18, 46, GOLD, 0.55 * p.aura);
    glow(cr, p.hip_x + p.dx, p.hip_y + shift - 18, 26, lighter(GOLD, 0.5), 0.35 * p.aura);
  }
  if (p.speed_lines > 0) {
    for (int i = 0; i < 4; i++) {
      double y = p.hip_y - 34 + i * 9 + shift;
      cairo_move_to(cr, p.hip_x + p.dx + 14 + i * 3, y);
      cairo_line_to(cr, p.hip_x + p.dx + 30 + i * 5, y);
      stroke_rgb(cr, WASHI, 1.2, 0.45 * p.speed_lines);
    }
  }
  // The figure is painted on its own, so that a rim of moonlight can be laid round its silhouette.
  cairo_surface_t* fig = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CELL_W, CELL_H);
  cairo_t* fc = cairo_create(fig);
  cairo_translate(fc, 0, shift);
  draw_figure(fc, p, false, shift);
  if (p.sword_dropped) {
    Pt h = {p.hip_x + p.dx - 24, (double)BASELINE - shift - 3};
    draw_sword(fc, h, 95);
  }
  cairo_destroy(fc);
  if (p.rim) {
    // Light from above and behind: strong on the upper edges, faint below.
    const int off[8][2] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {0, 1}};
    for (int i = 0; i < 8; i++) {
      set_rgb(cr, mix(ICE, WASHI, 0.5), off[i][1] < 0 ? 0.9 : off[i][1] == 0 ? 0.6 : 0.3);
      cairo_mask_surface(cr, fig, off[i][0], off[i][1]);
    }
  }
  cairo_set_source_surface(cr, fig, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(fig);
  if (p.slash.on) {
    // The trail stays off the ground so the feet remain the lowest ink.
    cairo_rectangle(cr, 0, 0, CELL_W, BASELINE - 3);
    cairo_clip(cr);
    Slash sl = p.slash;
    sl.cy += shift;
    keep_slash_inside(sl);
    draw_slash(cr, sl);
  }
  cairo_restore(cr);
}
