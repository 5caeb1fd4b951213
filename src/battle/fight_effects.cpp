// Over the fight's picture: glows and edges as soft bands at the screen's rim, strokes as rows of
// small squares (a renderer of rectangles draws them all).
#include "battle/fight_effects.h"

#include <cmath>

#include "combatants/fight_feel.h"
#include "platform/platform.h"

static constexpr double PI = 3.141592653589793;

// A frame of bands along the screen's rim, strongest at the edge: it moves the picture's mean
// brightness by a few hundredths, never a flash.
static void draw_rim(int colour, int alpha) {
  // Thin bands fading as the square of the depth, so no step shows.
  constexpr int BANDS = 14, BAND = 3;
  for (int k = 0; k < BANDS; k++) {
    const int a = alpha * (BANDS - k) * (BANDS - k) / (BANDS * BANDS);
    if (a <= 0) continue;
    set_blend(DX_BLENDMODE_ALPHA, a);
    const int i = k * BAND, o = i + BAND;
    draw_rect(i, i, SCREEN_W - i, o, colour, 1);
    draw_rect(i, SCREEN_H - o, SCREEN_W - i, SCREEN_H - i, colour, 1);
    draw_rect(i, o, o, SCREEN_H - o, colour, 1);
    draw_rect(SCREEN_W - o, o, SCREEN_W - i, SCREEN_H - o, colour, 1);
  }
  set_blend(DX_BLENDMODE_NOBLEND, 0);
}

// A brush stroke from (x0, y0) to (x1, y1), thick in its middle, drawn as far as `reach` (0..1).
static void draw_stroke(double x0, double y0, double x1, double y1, double thick, double reach, int colour,
                        int alpha) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  const int steps = (int)(length / 3);
  set_blend(DX_BLENDMODE_ALPHA, alpha);
  for (int s = 0; s <= steps * reach; s++) {
    const double t = (double)s / steps;
    const int r = (int)(thick * std::sin(PI * t)) + 1;
    const int x = (int)(x0 + (x1 - x0) * t), y = (int)(y0 + (y1 - y0) * t);
    draw_rect(x - r, y - r, x + r, y + r, colour, 1);
  }
  set_blend(DX_BLENDMODE_NOBLEND, 0);
}

void draw_strike_sparks() {
  const int ink = make_colour(27, 27, 31), washi = make_colour(243, 234, 211);
  for (const Spark& s : feel.sparks) {
    if (s.age < 0) continue;
    const double u = (double)(s.age + 1) / SPARK_FRAMES;
    const int alpha = (int)(255 * (1 - u * u));
    // Six splinters of ink flung from where the blade lands, a pale nick at their heart.
    for (int k = 0; k < 6; k++) {
      const double a = PI * (0.15 + k / 3.0) + 0.3 * (k & 1);
      const double r0 = 3 + 10 * u, r1 = r0 + 6 + 8 * (1 - u) * ((k % 3) + 1) / 3;
      draw_stroke(s.x + r0 * std::cos(a), s.y + r0 * std::sin(a), s.x + r1 * std::cos(a), s.y + r1 * std::sin(a),
                  1.5, 1, ink, alpha);
    }
    if (s.age < 3) draw_stroke(s.x - 9, s.y + 7, s.x + 9, s.y - 7, 2.5, 1, washi, 230);
  }
}

void draw_fight_effects() {
  const int gold = make_colour(224, 179, 74);
  if (feel.sp_glow > 0) {
    // Up in a sixth of the glow, down in the rest.
    const int age = SP_GLOW_FRAMES - feel.sp_glow;
    const double env = age < 8 ? age / 8.0 : (double)feel.sp_glow / (SP_GLOW_FRAMES - 8);
    draw_rim(gold, (int)(150 * env));
  }
  if (feel.slash > 0) {
    const int age = SLASH_FRAMES - feel.slash;
    const double reach = age < 6 ? (age + 1) / 6.0 : 1;
    const int alpha = age < 6 ? 230 : 230 * feel.slash / (SLASH_FRAMES - 6);
    draw_stroke(392, 300, 24, 56, 7, reach, gold, alpha);
    draw_stroke(392, 300, 24, 56, 2, reach, make_colour(255, 244, 214), alpha);
    draw_rim(gold, alpha / 2);
  }
  if (feel.shake > 0) draw_rim(make_colour(190, 30, 28), 40 + 120 * feel.shake / SHAKE_FRAMES);
}
