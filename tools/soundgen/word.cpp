// A finished word: two bright bell strokes a fourth apart over a short blade swish, quick enough to
// sit on top of the hit it comes with and clearly not a hit itself.
#include "sounds.h"

#include <cmath>

Buf make_word() {
  Buf b(secs(0.5f), 0.0f);
  const Mode bell[] = {{1.0f, 1.0f, 0.25f}, {2.76f, 0.4f, 0.09f}, {5.4f, 0.15f, 0.04f}};
  add_modes(b, 0, midi_hz(81), bell, 3, 0.5f, 0.45f);            // A5
  add_modes(b, secs(0.07f), midi_hz(86), bell, 3, 0.6f, 0.4f);   // D6
  // The swish: noise through a band that sweeps up, rising and falling in 80 ms.
  Rng rng = make_rng(131);
  OnePole lo{0, 0}, hi{0, 0};
  for (int i = 0; i < secs(0.09f); i++) {
    float t = (float)i / sample_rate;
    onepole_set(lo, 3000.0f + 30000.0f * t);
    onepole_set(hi, 1200.0f + 20000.0f * t);
    float n = rng_bipolar(rng);
    float band = onepole_low(lo, n) - onepole_low(hi, n);
    b[i] += 0.6f * band * std::sin(pi_f * t / 0.09f);
  }
  buf_remove_dc(b, 40.0f);
  buf_fade_edges(b, 0.001f, 0.08f);
  buf_normalise(b, -4.0f);
  return b;
}
