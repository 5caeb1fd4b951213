// Sound effects: clicks, cracks, thumps and elemental attacks, each from noise, decaying modes and swept filters.
#include "sounds.h"

#include <algorithm>
#include <cmath>

namespace {
// Final touch shared by every effect: no DC, no click at either edge, a fixed peak.
Buf finish(Buf b, float fade_in, float fade_out, float peak_db) {
  buf_remove_dc(b, 25.0f);
  buf_fade_edges(b, fade_in, fade_out);
  buf_normalise(b, peak_db);
  return b;
}

// Sparse short noise grains whose rate falls from rate0 to rate1 over the span; brightness via a one-pole high-pass.
void add_crackle(Buf &out, Rng &rng, float t0, float t1, float rate0, float rate1, float grain_s, float gain,
                 float highpass_hz) {
  OnePole hp{0, 0};
  onepole_set(hp, highpass_hz);
  int a = secs(t0), b = std::min(secs(t1), (int)out.size());
  int grain_left = 0, grain_len = 1;
  float grain_amp = 0;
  for (int i = a; i < b; i++) {
    float u = (float)(i - a) / (b - a);
    float rate = rate0 + (rate1 - rate0) * u;
    if (grain_left <= 0 && rng_unit(rng) < rate / sample_rate) {
      grain_len = grain_left = 1 + (int)(grain_s * sample_rate * (0.3f + rng_unit(rng)));
      grain_amp = gain * (0.3f + 0.7f * rng_unit(rng)) * (1.0f - 0.8f * u);
    }
    float x = 0;
    if (grain_left > 0) {
      x = rng_bipolar(rng) * grain_amp * grain_left / grain_len;
      grain_left--;
    }
    out[i] += onepole_high(hp, x);
  }
}
}  // namespace

Buf make_click() {
  // A hollow wooden knock, like a temple block: a low, ringing body under a short bright tap. Lower and
  // longer than the music's rim clicks, so a hit never hides among them.
  Buf b(secs(0.12f), 0.0f);
  float phase = 0;
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    float f = 600.0f * (1.0f + 0.06f * std::exp(-t / 0.01f));  // the pitch settles as the block rings
    phase += f / sample_rate;
    b[i] = std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.0008f, 0.034f);
  }
  const Mode wood[] = {{1.52f, 0.35f, 0.02f}, {2.93f, 0.16f, 0.009f}, {0.31f, 0.45f, 0.018f}};
  add_modes(b, 0, 600.0f, wood, 3, 1.0f, 0.12f);
  Rng rng = make_rng(101);
  Svf tap{};
  svf_set(tap, 2400, 1.2f);
  for (int i = 0; i < secs(0.004f); i++)
    b[i] += 0.9f * svf_run(tap, rng_bipolar(rng)).band * std::exp(-i / 50.0f);
  return finish(b, 0.0005f, 0.02f, -4.0f);
}

Buf make_lightning() {
  // Played on every menu confirm and every special hit, so it stays short and is kept out of the fizz above
  // 8 kHz.
  Buf b(secs(0.22f), 0.0f);
  Rng rng = make_rng(102);
  OnePole hp{0, 0}, lp{0, 0};
  onepole_set(hp, 900);
  onepole_set(lp, 5000);
  float phase = 0, buzz_phase = 0;
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    // The snap: a white burst a few milliseconds long.
    float snap = onepole_high(hp, rng_bipolar(rng)) * std::exp(-t / 0.004f);
    // The zap: a square wave diving from 2.6 kHz, roughened by noise.
    float f = 150.0f + 2450.0f * std::exp(-t / 0.04f);
    phase += f / sample_rate;
    phase -= std::floor(phase);
    float zap = (phase < 0.5f ? 1.0f : -1.0f) * (0.6f + 0.4f * rng_bipolar(rng)) * std::exp(-t / 0.035f);
    // The buzz: a mains-like 110 Hz saw under the crackle.
    buzz_phase += 110.0f / sample_rate;
    buzz_phase -= std::floor(buzz_phase);
    float buzz = (2 * buzz_phase - 1) * env_attack_decay(t, 0.008f, 0.035f);
    b[i] = 0.7f * snap + onepole_low(lp, 0.5f * zap + 0.3f * buzz);
  }
  add_crackle(b, rng, 0.005f, 0.12f, 700, 60, 0.0008f, 0.5f, 1500);
  buf_lowpass4(b, 8000);
  return finish(b, 0.0005f, 0.05f, -4.0f);
}

Buf make_powerup() {
  Buf b(secs(1.2f), 0.0f);
  // Gong: inharmonic modes; the upper ones bloom a little after the strike, as on a real gong.
  const Mode gong[] = {{1.0f, 1.0f, 1.1f},  {1.47f, 0.8f, 0.9f}, {2.09f, 0.6f, 0.8f},  {2.56f, 0.5f, 0.6f},
                       {2.98f, 0.45f, 0.5f}, {3.62f, 0.35f, 0.4f}, {4.18f, 0.3f, 0.35f}, {5.1f, 0.2f, 0.3f},
                       {6.3f, 0.15f, 0.25f}};
  for (int m = 0; m < 9; m++) {
    float f = 135.0f * gong[m].ratio;
    float bloom = 0.01f + 0.02f * m;
    for (int i = 0; i < (int)b.size(); i++) {
      float t = (float)i / sample_rate;
      float env = (1 - std::exp(-t / bloom)) * std::exp(-t / gong[m].tau);
      b[i] += 0.35f * gong[m].amp * env * std::sin(2 * pi_f * f * t * (1.0f + 0.004f * std::exp(-t / 0.2f)));
    }
  }
  // Mallet thump.
  const Mode mallet[] = {{1.0f, 1.0f, 0.07f}};
  add_modes(b, 0, 68.0f, mallet, 1, 0.5f, 0.4f);
  // Shimmer: a fast upward run of little bells over the in scale, plus a rising tremolo glide.
  const int scale[5] = {0, 1, 5, 7, 8};
  for (int k = 0; k < 16; k++) {
    float start = 0.05f + k * 0.055f;
    float note = 76 + 12 * (k / 5) + scale[k % 5];  // from E5 upwards
    const Mode bell[] = {{1.0f, 1.0f, 0.22f}, {2.76f, 0.35f, 0.08f}, {5.4f, 0.12f, 0.04f}};
    add_modes(b, secs(start), midi_hz(note), bell, 3, 0.12f + 0.01f * k, 0.5f);
  }
  Rng rng = make_rng(103);
  Svf sweep{};
  float ph[3] = {0, 0, 0};
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    float rise = std::min(1.0f, t / 1.0f);
    float f = 400.0f * std::pow(4.0f, rise);
    float trem = 0.6f + 0.4f * std::sin(2 * pi_f * 13.0f * t);
    float env = std::min(1.0f, t / 0.3f) * (1.0f - 0.5f * rise);
    const float ratio[3] = {1.0f, 1.5f, 2.0f};
    float s = 0;
    for (int v = 0; v < 3; v++) {
      ph[v] += f * ratio[v] / sample_rate;
      ph[v] -= std::floor(ph[v]);
      s += std::sin(2 * pi_f * ph[v]);
    }
    svf_set(sweep, 2000.0f * std::pow(4.0f, rise), 3.0f);
    float air = svf_run(sweep, rng_bipolar(rng)).band;
    b[i] += env * trem * (0.07f * s + 0.12f * air);
  }
  return finish(b, 0.001f, 0.25f, -4.0f);
}

Buf make_piece_thump() {
  // A soft thump with a puff of 300-1500 Hz noise on top: the thump is felt on big speakers, the puff is what
  // small ones can play.
  Buf b(secs(0.11f), 0.0f);
  Rng rng = make_rng(104);
  Svf puff_band{}, puff_band2{};
  svf_set(puff_band, 700, 0.7f);
  svf_set(puff_band2, 700, 0.7f);
  float phase = 0;
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    float f = 70.0f + 110.0f * std::exp(-t / 0.02f);
    phase += f / sample_rate;
    float body = std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.002f, 0.025f);
    float puff = svf_run(puff_band2, svf_run(puff_band, rng_bipolar(rng)).band).band;
    b[i] = 0.25f * body + 2.6f * puff * env_attack_decay(t, 0.004f, 0.04f);
  }
  buf_soft_clip(b, 3.0f / buf_peak(b));
  // Quiet on purpose: 32 of these start together and three copies add up in phase over the music.
  return finish(b, 0.002f, 0.02f, -14.0f);
}

Buf make_club() {
  // A short swish, then the blow, which lands 20 ms in, so the thud meets the fighter's hurt on time; a woody
  // crack over the thud carries it on small speakers.
  Buf b(secs(0.3f), 0.0f);
  Rng rng = make_rng(105);
  const float hit = 0.02f;
  Svf swish{};
  OnePole lp{0, 0};
  onepole_set(lp, 1800);
  float phase = 0;
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    // The swing: band noise rising in pitch and loudness until the blow.
    float x = 0;
    if (t < hit + 0.01f) {
      float u = std::min(1.0f, t / hit);
      svf_set(swish, 700.0f + 1800.0f * u, 2.0f);
      x += 0.25f * u * u * svf_run(swish, rng_bipolar(rng)).band * (t < hit ? 1.0f : 1 - (t - hit) / 0.01f);
    }
    float th = t - hit;
    if (th >= 0) {
      float f = 55.0f + 60.0f * std::exp(-th / 0.03f);
      phase += f / sample_rate;
      x += std::sin(2 * pi_f * phase) * env_attack_decay(th, 0.001f, 0.07f);
      x += 0.8f * onepole_low(lp, rng_bipolar(rng)) * std::exp(-th / 0.012f);
    }
    b[i] = x;
  }
  const Mode thock[] = {{1.0f, 1.0f, 0.035f}, {1.7f, 0.6f, 0.022f}, {2.9f, 0.35f, 0.012f}};
  add_modes(b, secs(hit), 380.0f, thock, 3, 0.9f, 0.2f);
  return finish(b, 0.002f, 0.04f, -4.0f);
}

Buf make_flame() {
  Buf b(secs(0.8f), 0.0f);
  Rng rng = make_rng(106);
  Svf band{};
  OnePole roar1{0, 0}, roar2{0, 0}, flick{0, 0};
  onepole_set(roar1, 250);
  onepole_set(roar2, 250);
  onepole_set(flick, 12);
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    // The whoosh: a band of noise that swells and climbs, then falls away.
    float centre = t < 0.25f ? 300.0f * std::pow(6.0f, t / 0.25f) : 1800.0f * std::pow(0.33f, (t - 0.25f) / 0.55f);
    svf_set(band, centre, 1.2f);
    float env = std::min(1.0f, t / 0.12f) * (t < 0.3f ? 1.0f : std::exp(-(t - 0.3f) / 0.2f));
    float flicker = 1.0f + 3.0f * onepole_low(flick, rng_bipolar(rng));
    float n = rng_bipolar(rng);
    float roar = onepole_low(roar2, onepole_low(roar1, n));
    b[i] = env * flicker * (svf_run(band, n).band + 2.5f * roar);
  }
  add_crackle(b, rng, 0.05f, 0.7f, 40, 15, 0.0006f, 0.25f, 2500);
  return finish(b, 0.005f, 0.08f, -4.0f);
}

Buf make_ice() {
  Buf b(secs(0.7f), 0.0f);
  Rng rng = make_rng(107);
  OnePole hp{0, 0}, hiss{0, 0};
  onepole_set(hp, 2000);
  onepole_set(hiss, 4000);
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    b[i] = 0.7f * onepole_high(hp, rng_bipolar(rng)) * std::exp(-t / 0.005f) +
           0.05f * onepole_high(hiss, rng_bipolar(rng)) * env_attack_decay(t, 0.02f, 0.2f);
  }
  // Crackles: brittle pings at random pitches, thinning out as the ice settles.
  float t = 0.004f;
  while (t < 0.6f) {
    float f = 1600.0f + 3000.0f * rng_unit(rng);
    const Mode ping[] = {{1.0f, 1.0f, 0.004f + 0.015f * rng_unit(rng)},
                         {1.5f + 1.2f * rng_unit(rng), 0.5f, 0.005f}};
    float loud = (0.25f + 0.5f * rng_unit(rng)) * std::exp(-t / 0.35f);
    add_modes(b, secs(t), f, ping, 2, loud, 0.06f);
    int at = secs(t);
    for (int i = 0; i < 30 && at + i < (int)b.size(); i++) b[at + i] += loud * rng_bipolar(rng) * (1 - i / 30.0f);
    t += 0.004f + 0.03f * rng_unit(rng) * (1.0f + 3.0f * t);
  }
  // A glassy ring underneath: low, short and not beating, so nothing whistles.
  const Mode glass[] = {{1.0f, 1.0f, 0.12f}, {1.5f, 0.4f, 0.08f}, {2.24f, 0.2f, 0.05f}};
  add_modes(b, 0, 1900.0f, glass, 3, 0.08f, 0.5f);
  buf_lowpass4(b, 7000);
  return finish(b, 0.0005f, 0.06f, -4.0f);
}

Buf make_thunder() {
  Buf b(secs(1.3f), 0.0f);
  Rng rng = make_rng(108);
  OnePole clap_lp{0, 0}, r1{0, 0}, r2{0, 0}, r3{0, 0};
  onepole_set(clap_lp, 5000);
  onepole_set(r1, 280);
  onepole_set(r2, 280);
  onepole_set(r3, 280);
  // Rumble swells at random moments, like echoes off far hills.
  float swell_t[6], swell_a[6];
  for (int k = 0; k < 6; k++) {
    swell_t[k] = 0.05f + 0.8f * rng_unit(rng);
    swell_a[k] = 0.4f + 0.6f * rng_unit(rng);
  }
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    float n = rng_bipolar(rng);
    float clap = 0;
    const float strokes[3] = {0.0f, 0.028f, 0.065f};
    for (int s = 0; s < 3; s++)
      if (t >= strokes[s]) clap += std::exp(-(t - strokes[s]) / 0.012f) / (1 + s);
    float swell = 0.5f;
    for (int k = 0; k < 6; k++) {
      float d = t - swell_t[k];
      swell += swell_a[k] * std::exp(-d * d / 0.01f);
    }
    float rumble = onepole_low(r3, onepole_low(r2, onepole_low(r1, n))) * swell * env_attack_decay(t, 0.03f, 0.45f);
    b[i] = onepole_low(clap_lp, n) * clap + 12.0f * rumble;
  }
  return finish(b, 0.0005f, 0.3f, -4.0f);
}
