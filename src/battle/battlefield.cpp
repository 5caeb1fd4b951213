// The field each stage is fought on, and the brush wipe as a wave begins.
#include "battle/battlefield.h"

#include <cmath>

#include "assets/assets.h"
#include "platform/platform.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "progress/training.h"

namespace {
struct BattlefieldState {
  int wipe_frame = -1;  // frames of the wipe drawn so far; -1: none running
};
BattlefieldState field;

constexpr int WIPE_FRAMES = 12;  // over by the wave's pre-battle menu
constexpr int BAND_H = 6;  // the brush's bristles: each band of rows ends at its own ragged edge

// A fixed ragged offset for each band, the same in every wipe.
double bristle(int band) {
  const double v = std::sin(band * 12.9898) * 43758.5453;
  return v - std::floor(v);
}
}  // namespace

int battlefield_image() {
  if (classic_screens) return img_battle_bg;
  if (stage >= STAGE_WORDS_FIRST) return img_field_winter;
  if (training_on) return img_field_autumn;
  if (stage == 3 || stage == 4) return img_battle_bg;
  return img_field_morning;
}

void start_brush_wipe() {
  if (!classic_screens) field.wipe_frame = 0;
}

// The ink lies over the whole picture on the first frame and is drawn off to the right, its left edge
// ragged as a dry brush leaves it, a few bristles trailing behind.
void draw_brush_wipe() {
  if (field.wipe_frame < 0 || classic_screens) return;
  const double t = (double)field.wipe_frame / WIPE_FRAMES;
  const double front = -60 + (1 - (1 - t) * (1 - t)) * (SCREEN_W + 140);  // quick off the mark, slowing
  const int ink = make_colour(16, 12, 14);
  for (int band = 0; band * BAND_H < SCREEN_H; band++) {
    const int y = band * BAND_H;
    const double b = bristle(band);
    const int edge = (int)(front + 48 * b + 8 * std::sin(band * 0.7 + t * 6));
    if (edge < SCREEN_W) draw_rect(edge < 0 ? 0 : edge, y, SCREEN_W, y + BAND_H, ink, 1);
    if (b > 0.62 && edge > 12 && edge - 6 <= SCREEN_W) {  // a bristle's streak left behind the edge
      const int from = edge - 12 - (int)(40 * (b - 0.62));
      draw_rect(from < 0 ? 0 : from, y + 2, edge - 6, y + 4, ink, 1);
    }
  }
  if (++field.wipe_frame > WIPE_FRAMES) field.wipe_frame = -1;
}

void reset_battlefield_state() { field = {}; }
