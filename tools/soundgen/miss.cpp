// The strict rule's miss: a dull, muffled knock on a hollow box. Low and short, so that a run of
// wrong keys sounds like stumbling rather than like hits.
#include "sounds.h"

#include <cmath>

Buf make_miss() {
  Buf b(secs(0.14f), 0.0f);
  Rng rng = make_rng(113);
  OnePole lp1{0, 0}, lp2{0, 0};
  onepole_set(lp1, 700);
  onepole_set(lp2, 700);
  float phase = 0;
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    // A body that sags in pitch, as a knuckle on a box does, and dies away fast.
    float f = 150.0f + 70.0f * std::exp(-t / 0.015f);
    phase += f / sample_rate;
    float body = std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.002f, 0.03f);
    // The knock's contact: noise through two low-passes, no bright edge at all.
    float knock = onepole_low(lp2, onepole_low(lp1, rng_bipolar(rng))) * env_attack_decay(t, 0.001f, 0.008f);
    b[i] = body + 3.0f * knock;
  }
  // A muted second partial a little out of tune keeps it from sounding like a note.
  const Mode box[] = {{2.3f, 1.0f, 0.012f}};
  add_modes(b, 0, 150.0f, box, 1, 0.2f, 0.06f);
  buf_remove_dc(b, 25.0f);
  buf_fade_edges(b, 0.001f, 0.03f);
  // Quieter than a hit: a masher hears many of these.
  buf_normalise(b, -8.0f);
  return b;
}
