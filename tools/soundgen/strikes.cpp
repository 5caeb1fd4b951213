// The fight's own sounds beyond the menu's click: the blade's strike at rising pitches, the special
// sword's strike, two enemy attacks, and an enemy's death in ink.
#include "sounds.h"

#include <cmath>

namespace {
// A band of noise swept from f0 to f1 over `length` seconds from `start`, swelling to its end.
void add_swish(Buf &b, Rng &rng, float start, float length, float f0, float f1, float gain) {
  Svf band{};
  for (int i = secs(start); i < secs(start + length) && i < (int)b.size(); i++) {
    float u = (float)(i - secs(start)) / secs(length);
    svf_set(band, f0 * std::pow(f1 / f0, u), 1.6f);
    b[i] += gain * u * u * svf_run(band, rng_bipolar(rng)).band;
  }
}

// A bright crack: high-passed noise dying in a few milliseconds.
void add_crack(Buf &b, Rng &rng, float at, float tau, float highpass_hz, float gain) {
  OnePole hp{0, 0};
  onepole_set(hp, highpass_hz);
  for (int i = secs(at); i < (int)b.size(); i++) {
    float t = (float)(i - secs(at)) / sample_rate;
    if (t > 8 * tau) break;
    b[i] += gain * onepole_high(hp, rng_bipolar(rng)) * std::exp(-t / tau);
  }
}

Buf finish(Buf b, float peak_db) {
  buf_remove_dc(b, 30.0f);
  buf_fade_edges(b, 0.0005f, 0.03f);
  buf_normalise(b, peak_db);
  return b;
}
}  // namespace

Buf make_strike(int step) {
  // A short swish, then the blade bites 22 ms in: a crack with a steel ring a semitone higher for each
  // step, over a short body thud. Its energy sits between 1 and 5 kHz, where the music is thin.
  Buf b(secs(0.2f), 0.0f);
  Rng rng = make_rng(201 + step);
  const float hit = 0.022f;
  add_swish(b, rng, 0.0f, hit, 1200, 5200, 0.35f);
  add_crack(b, rng, hit, 0.003f, 1800, 1.0f);
  const float base = 1250.0f * std::pow(2.0f, step / 12.0f);
  const Mode steel[] = {{1.0f, 1.0f, 0.08f}, {2.32f, 0.5f, 0.045f}, {3.71f, 0.3f, 0.025f}, {0.5f, 0.35f, 0.04f}};
  add_modes(b, secs(hit), base, steel, 4, 0.7f, 0.17f);
  float phase = 0;
  for (int i = secs(hit); i < (int)b.size(); i++) {
    float t = (float)(i - secs(hit)) / sample_rate;
    phase += (150.0f + 120.0f * std::exp(-t / 0.01f)) / sample_rate;
    b[i] += 0.5f * std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.001f, 0.025f);
  }
  // Rounding the crack's tallest peaks lets the whole bite stand louder under the same ceiling.
  buf_soft_clip(b, 2.0f / buf_peak(b));
  return finish(b, -3.0f);
}

Buf make_strike_sword() {
  // The special sword: the same bite with a longer, higher ring and a shimmer of its own.
  Buf b(secs(0.4f), 0.0f);
  Rng rng = make_rng(211);
  const float hit = 0.018f;
  add_swish(b, rng, 0.0f, hit, 2000, 7000, 0.35f);
  add_crack(b, rng, hit, 0.004f, 2200, 1.0f);
  const Mode steel[] = {{1.0f, 1.0f, 0.18f}, {2.32f, 0.6f, 0.12f}, {3.71f, 0.4f, 0.08f}, {5.1f, 0.25f, 0.05f}};
  add_modes(b, secs(hit), 1760.0f, steel, 4, 0.5f, 0.38f);
  add_modes(b, secs(hit + 0.03f), 2637.0f, steel, 4, 0.25f, 0.34f);
  buf_soft_clip(b, 2.0f / buf_peak(b));
  return finish(b, -3.0f);
}

Buf make_attack_rush() {
  // A spirit's rush: air gathering, then a soft, hollow blow.
  Buf b(secs(0.32f), 0.0f);
  Rng rng = make_rng(221);
  const float hit = 0.16f;
  add_swish(b, rng, 0.0f, hit, 300, 1600, 0.6f);
  float phase = 0;
  Svf puff{};
  svf_set(puff, 900, 0.8f);
  for (int i = secs(hit); i < (int)b.size(); i++) {
    float t = (float)(i - secs(hit)) / sample_rate;
    phase += (90.0f + 140.0f * std::exp(-t / 0.02f)) / sample_rate;
    b[i] += std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.002f, 0.05f) +
            0.8f * svf_run(puff, rng_bipolar(rng)).band * std::exp(-t / 0.03f);
  }
  return finish(b, -4.0f);
}

Buf make_attack_slam() {
  // A heavy thing brought down: a deep thud, a crunch of wood and stone, a little rattle after.
  Buf b(secs(0.4f), 0.0f);
  Rng rng = make_rng(231);
  float phase = 0;
  OnePole lp{0, 0};
  onepole_set(lp, 2500);
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    phase += (48.0f + 70.0f * std::exp(-t / 0.03f)) / sample_rate;
    b[i] = std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.002f, 0.09f) +
           0.9f * onepole_low(lp, rng_bipolar(rng)) * env_attack_decay(t, 0.001f, 0.02f);
  }
  const Mode crunch[] = {{1.0f, 1.0f, 0.03f}, {1.63f, 0.7f, 0.02f}, {2.71f, 0.5f, 0.012f}};
  add_modes(b, 0, 310.0f, crunch, 3, 0.8f, 0.15f);
  for (float t = 0.06f; t < 0.3f; t += 0.035f + 0.02f * rng_unit(rng))
    add_crack(b, rng, t, 0.002f, 1200, 0.25f * std::exp(-t / 0.12f));
  return finish(b, -4.0f);
}

Buf make_ink_burst() {
  // A wet splash of ink, then paper tearing into shreds: a dull burst and crackling grains.
  Buf b(secs(0.45f), 0.0f);
  Rng rng = make_rng(241);
  Svf splash{};
  for (int i = 0; i < secs(0.12f); i++) {
    float t = (float)i / sample_rate;
    svf_set(splash, 600.0f + 2400.0f * std::exp(-t / 0.03f), 1.2f);
    b[i] += svf_run(splash, rng_bipolar(rng)).band * env_attack_decay(t, 0.003f, 0.04f);
  }
  // The tear: short grains of bright noise, thick at first and thinning out.
  float t = 0.03f;
  while (t < 0.4f) {
    add_crack(b, rng, t, 0.0015f + 0.002f * rng_unit(rng), 2500, 0.35f * std::exp(-t / 0.2f));
    t += 0.004f + 0.02f * rng_unit(rng) * (1 + 4 * t);
  }
  return finish(b, -5.0f);
}
