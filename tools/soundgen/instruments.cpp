// The battle theme's instruments: taiko strokes, plucked strings and a breathy flute, each rendered as one mono note.
#include "instruments.h"

#include <algorithm>
#include <cmath>

// The noise and the detuning both come from the seed, so a given kind and seed render the same
// stroke again. The two longer-described kinds return early, and the last block serves whatever
// kind is left.
Buf render_drum(DrumKind kind, uint64_t seed) {
  Rng rng = make_rng(seed);
  float wobble = 1.0f + 0.03f * rng_bipolar(rng);  // each copy a touch different, so repeats do not sound stamped
  if (kind == drum_don) {
    Buf b(secs(0.9f), 0.0f);
    OnePole lp{0, 0}, hp{0, 0};
    onepole_set(lp, 700);
    onepole_set(hp, 2500);
    float phase = 0;
    for (int i = 0; i < (int)b.size(); i++) {
      float t = (float)i / sample_rate;
      float f = 80.0f * wobble * (1.0f + 0.5f * std::exp(-t / 0.02f));
      // The phase is summed step by step because the pitch moves, from 1.5 times its resting value
      // down to it; multiplying the current pitch by the time would bend the sweep wrongly.
      phase += f / sample_rate;
      float n = rng_bipolar(rng);
      b[i] = std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.002f, 0.32f) +
             0.6f * onepole_low(lp, n) * std::exp(-t / 0.008f) + 0.12f * onepole_high(hp, n) * std::exp(-t / 0.0015f);
    }
    const Mode skin[] = {{1.59f, 0.45f, 0.14f}, {2.14f, 0.3f, 0.08f}, {2.65f, 0.2f, 0.05f}, {3.16f, 0.1f, 0.03f}};
    add_modes(b, 0, 80.0f * wobble, skin, 4, 1.0f, 0.9f);
    buf_fade_edges(b, 0.0005f, 0.1f);
    return b;
  }
  if (kind == drum_ka) {
    Buf b(secs(0.08f), 0.0f);
    const Mode rim[] = {{1.0f, 1.0f, 0.012f}, {1.8f, 0.6f, 0.008f}, {2.7f, 0.4f, 0.005f}};
    add_modes(b, 0, 1700.0f * wobble, rim, 3, 1.0f, 0.08f);
    for (int i = 0; i < secs(0.0015f); i++) b[i] += 0.5f * rng_bipolar(rng) * (1 - i / (float)secs(0.0015f));
    buf_fade_edges(b, 0.0002f, 0.01f);
    return b;
  }
  Buf b(secs(0.25f), 0.0f);
  Svf snap{};
  svf_set(snap, 2600, 1.5f);
  float phase = 0;
  for (int i = 0; i < (int)b.size(); i++) {
    float t = (float)i / sample_rate;
    float f = 420.0f * wobble * (1.0f + 0.4f * std::exp(-t / 0.008f));
    phase += f / sample_rate;
    b[i] = std::sin(2 * pi_f * phase) * env_attack_decay(t, 0.001f, 0.05f) +
           0.8f * svf_run(snap, rng_bipolar(rng)).band * std::exp(-t / 0.006f);
  }
  const Mode skin[] = {{1.59f, 0.5f, 0.04f}, {2.14f, 0.3f, 0.03f}};
  add_modes(b, 0, 420.0f * wobble, skin, 2, 1.0f, 0.25f);
  buf_fade_edges(b, 0.0003f, 0.05f);
  return b;
}

Buf render_pluck(float hz, float ring_s, float t60, float brightness, float buzz, float body, uint64_t seed) {
  Rng rng = make_rng(seed);
  const float damp_s = 0.04f;
  // Four damping times, 0.16 s in all, are added after the ring so the string can die away before
  // the buffer ends.
  int n = secs(ring_s + damp_s * 4);
  Buf out(n, 0.0f);
  // The loop filter blends the newest two samples; 's' is the weight of the older one (0.5 darkest).
  float s = 0.5f - 0.4f * brightness;
  // The loop filter itself delays low frequencies by about s samples, so the line is shortened by
  // that much to stay in tune. Brightness 0.5 gives s = 0.3.
  float delay = sample_rate / hz - s;
  // The spare cells keep the interpolated read, which touches two neighbours, clear of the cell
  // about to be written.
  int size = (int)delay + 4;
  std::vector<float> line(size, 0.0f);
  // The signal goes round hz times a second, so this gain adds up to -60 dB after t60 seconds,
  // before the filter's own loss. For 200 Hz and 2 s that is 400 trips at about 0.983 each.
  float loop_gain = std::pow(10.0f, -3.0f / (t60 * hz));
  // Excitation: one period of noise, softened for darker plucks, combed for the plucking point.
  int period = (int)delay;
  std::vector<float> exc(period, 0.0f);
  OnePole soft{0, 0};
  onepole_set(soft, 1500.0f + 9000.0f * brightness);
  for (int i = 0; i < period; i++) exc[i] = onepole_low(soft, rng_bipolar(rng));
  int pick = std::max(1, period / 7);
  // Running backwards subtracts values that are not yet combed; running forwards would feed the
  // comb its own output.
  for (int i = period - 1; i >= pick; i--) exc[i] -= exc[i - pick];
  int w = 0;
  float prev = 0;
  Svf slap{};
  svf_set(slap, 1200, 1.2f);
  float slap_phase = 0;
  for (int i = 0; i < n; i++) {
    float t = (float)i / sample_rate;
    float pos = w - delay;
    while (pos < 0) pos += size;
    int i0 = (int)pos;
    float frac = pos - i0;
    float d = line[i0 % size] * (1 - frac) + line[(i0 + 1) % size] * frac;
    float filtered = (1 - s) * d + s * prev;
    prev = d;
    // The extra loss applies once per trip round the loop, so high notes stop sooner: at 200 Hz,
    // 0.04 s is 8 trips and leaves about 0.56 of the level.
    float g = loop_gain * (t > ring_s ? 0.93f : 1.0f);  // the player's finger damps the string
    float y = g * filtered + (i < period ? exc[i] : 0.0f);
    // The line stores y before buzz and body are added, so those colour the output without
    // building up in the loop.
    line[w] = y;
    w = (w + 1) % size;
    float o = y + buzz * std::tanh(6.0f * y) * std::fabs(y);
    if (body > 0) {
      slap_phase += 170.0f / sample_rate;
      o += body * (0.6f * svf_run(slap, rng_bipolar(rng)).band * std::exp(-t / 0.004f) +
                   std::sin(2 * pi_f * slap_phase) * std::exp(-t / 0.03f));
    }
    out[i] = o;
  }
  // Round off the first spikes of the noise burst: they add nothing audible but eat the mix's headroom.
  Buf head(out.begin(), out.begin() + std::min<size_t>(out.size(), secs(0.1f)));
  // The ceiling follows the note's own early loudness: samples well below c pass almost unchanged
  // and louder ones bend towards it. A silent note gives zero and skips the division.
  float c = 2.5f * buf_rms(head);
  if (c > 0)
    for (float &x : out) x = c * std::tanh(x / c);
  buf_fade_edges(out, 0.0003f, damp_s);
  return out;
}

Buf render_flute(float hz, float dur_s, uint64_t seed) {
  Rng rng = make_rng(seed);
  const float attack = 0.035f, release = 0.07f;
  int n = secs(dur_s + release);
  Buf out(n, 0.0f);
  Svf breath1{}, breath2{};
  svf_set(breath1, hz, 10.0f);
  svf_set(breath2, 2 * hz, 8.0f);
  OnePole hiss{0, 0}, wander{0, 0};
  onepole_set(hiss, 3000);
  onepole_set(wander, 3);
  float phase = 0;
  bool long_note = dur_s > 0.4f;
  for (int i = 0; i < n; i++) {
    float t = (float)i / sample_rate;
    // A scoop up into the note from below, then vibrato fading in on held notes.
    float semis = -0.6f * std::exp(-t / 0.035f);
    // The vibrato starts at 0.2 s and reaches its full 0.22 semitones at 0.5 s; notes of 0.4 s or
    // less have none.
    if (long_note) semis += 0.22f * std::sin(2 * pi_f * 5.2f * t) * std::clamp((t - 0.2f) / 0.3f, 0.0f, 1.0f);
    float f = hz * std::pow(2.0f, semis / 12.0f);
    phase += f / sample_rate;
    // Dropping whole cycles keeps the phase small and precise, and the overtones stay continuous
    // because they are whole multiples.
    phase -= std::floor(phase);
    float p = 2 * pi_f * phase;
    float tone = std::sin(p) + 0.28f * std::sin(2 * p) + 0.12f * std::sin(3 * p) + 0.04f * std::sin(4 * p);
    float env = t < attack ? t / attack : 1.0f;
    float end = dur_s - 0.02f;
    // The fall starts 20 ms before dur_s and runs 90 ms to the buffer's end, leaving about 2% for
    // the edge fade to remove.
    if (t > end) env *= std::exp(-(t - end) / (release / 3));
    env *= 1.0f + 1.5f * onepole_low(wander, rng_bipolar(rng));
    float noise = rng_bipolar(rng);
    float chiff = 1.0f + 3.0f * std::exp(-t / 0.025f);
    float air = 0.9f * svf_run(breath1, noise).band + 0.4f * svf_run(breath2, noise).band +
                0.05f * onepole_high(hiss, noise);
    out[i] = env * (0.8f * tone + air * chiff * 0.35f);
  }
  buf_fade_edges(out, 0.001f, 0.01f);
  return out;
}
