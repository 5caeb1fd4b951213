// The autoplayer's human typist: log-normal gaps, row costs and neighbour slips.
#include "shell/autoplay_human.h"

#include <cmath>

#include "shared/keyboard_layout.h"

double human_gap_frames(double kps, double u1, double u2) {
  // Box-Muller; the mean of a log-normal is exp(mu + s^2 / 2), so mu is set to keep the mean rate.
  const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  const double s = HUMAN_GAP_SPREAD;
  return 60.0 / kps * std::exp(s * z - s * s / 2);
}

double human_row_cost(int letter) {
  switch (letter_key_row(letter)) {
    case KEY_ROW_TOP: return HUMAN_TOP_ROW_COST;
    case KEY_ROW_BOTTOM: return HUMAN_BOTTOM_ROW_COST;
    default: return 1.0;
  }
}

// Keys touch when their centres are at most a key and a quarter apart: the two beside a key and the
// two above and below it (the rows are staggered by a third and two thirds of a key).
static bool keys_touch(int a, int b) {
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (!letter_key_centre(a, ax, ay) || !letter_key_centre(b, bx, by)) return false;
  const double dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy <= 1.25 * 1.25;
}

int human_slip_letter(int letter, double u, unsigned pick) {
  int near[26], far[26];
  int n_near = 0, n_far = 0;
  for (int l = 0; l < 26; l++) {
    if (l == letter || letter_key_code[l] <= 0) continue;
    if (keys_touch(letter, l)) near[n_near++] = l;
    else far[n_far++] = l;
  }
  if (u < HUMAN_NEIGHBOUR_SLIPS && n_near > 0) return near[pick % n_near];
  if (n_far > 0) return far[pick % n_far];
  return n_near > 0 ? near[pick % n_near] : letter;
}
