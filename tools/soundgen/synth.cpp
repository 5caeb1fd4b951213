// Synthesis building blocks: seeded random numbers, oscillators, envelopes, filters, reverb and buffer helpers.
#include "synth.h"

#include <algorithm>
#include <cmath>

Rng make_rng(uint64_t seed) { return Rng{seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull}; }

uint32_t rng_next(Rng &r) {
  r.state ^= r.state >> 12;
  r.state ^= r.state << 25;
  r.state ^= r.state >> 27;
  return (uint32_t)((r.state * 0x2545F4914F6CDD1Dull) >> 32);
}

float rng_unit(Rng &r) { return (float)(rng_next(r) >> 8) * (1.0f / 16777216.0f); }
float rng_bipolar(Rng &r) { return rng_unit(r) * 2.0f - 1.0f; }

int secs(float s) { return (int)std::lround(s * sample_rate); }
float db_to_gain(float db) { return std::pow(10.0f, db / 20.0f); }
float gain_to_db(float g) { return g > 0 ? 20.0f * std::log10(g) : -200.0f; }
float midi_hz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void resonator_set(Resonator &r, float freq, float bandwidth) {
  float t = 1.0f / sample_rate;
  r.c = -std::exp(-2.0f * pi_f * bandwidth * t);
  r.b = 2.0f * std::exp(-pi_f * bandwidth * t) * std::cos(2.0f * pi_f * freq * t);
  r.a = 1.0f - r.b - r.c;
}

float resonator_run(Resonator &r, float x) {
  float y = r.a * x + r.b * r.y1 + r.c * r.y2;
  r.y2 = r.y1;
  r.y1 = y;
  return y;
}

void svf_set(Svf &f, float freq, float q) {
  freq = std::clamp(freq, 10.0f, sample_rate * 0.45f);
  f.g = std::tan(pi_f * freq / sample_rate);
  f.k = 1.0f / q;
}

SvfOut svf_run(Svf &f, float x) {
  float a1 = 1.0f / (1.0f + f.g * (f.g + f.k));
  float a2 = f.g * a1;
  float a3 = f.g * a2;
  float v3 = x - f.ic2;
  float v1 = a1 * f.ic1 + a2 * v3;
  float v2 = f.ic2 + a2 * f.ic1 + a3 * v3;
  f.ic1 = 2.0f * v1 - f.ic1;
  f.ic2 = 2.0f * v2 - f.ic2;
  return SvfOut{v2, v1, x - f.k * v1 - v2};
}

void onepole_set(OnePole &f, float freq) { f.a = 1.0f - std::exp(-2.0f * pi_f * freq / sample_rate); }
float onepole_low(OnePole &f, float x) {
  f.y += f.a * (x - f.y);
  return f.y;
}
float onepole_high(OnePole &f, float x) { return x - onepole_low(f, x); }

void add_modes(Buf &out, int start, float base_hz, const Mode *modes, int count, float gain, float length_s) {
  int n = secs(length_s);
  for (int m = 0; m < count; m++) {
    float f = base_hz * modes[m].ratio;
    if (f >= sample_rate * 0.45f) continue;
    // Recursive sine oscillator with built-in decay: cheap and exact.
    float decay = std::exp(-1.0f / (modes[m].tau * sample_rate));
    float w = 2.0f * pi_f * f / sample_rate;
    float c = 2.0f * decay * std::cos(w);
    float d2 = decay * decay;
    float y1 = 0.0f, y2 = -std::sin(w) * modes[m].amp * gain / decay;
    for (int i = 0; i < n && start + i < (int)out.size(); i++) {
      float y = c * y1 - d2 * y2;
      y2 = y1;
      y1 = y;
      if (start + i >= 0) out[start + i] += y;
    }
  }
}

float env_attack_decay(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

namespace {
struct Comb {
  std::vector<float> line;
  int pos;
  float store;
};
struct Allpass {
  std::vector<float> line;
  int pos;
};

void reverb_channel(const Buf &in, Buf &out, int spread, float room, float damp, float wet) {
  static const int comb_len[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int ap_len[4] = {556, 441, 341, 225};
  Comb combs[8];
  Allpass aps[4];
  for (int i = 0; i < 8; i++) combs[i] = Comb{std::vector<float>(comb_len[i] + spread, 0.0f), 0, 0.0f};
  for (int i = 0; i < 4; i++) aps[i] = Allpass{std::vector<float>(ap_len[i] + spread, 0.0f), 0};
  for (size_t n = 0; n < in.size(); n++) {
    float x = in[n] * 0.015f;
    float acc = 0.0f;
    for (Comb &c : combs) {
      float y = c.line[c.pos];
      c.store = y * (1.0f - damp) + c.store * damp;
      c.line[c.pos] = x + c.store * room;
      if (++c.pos == (int)c.line.size()) c.pos = 0;
      acc += y;
    }
    for (Allpass &a : aps) {
      float b = a.line[a.pos];
      a.line[a.pos] = acc + b * 0.5f;
      if (++a.pos == (int)a.line.size()) a.pos = 0;
      acc = b - acc;
    }
    out[n] += acc * wet;
  }
}
}  // namespace

void reverb_stereo(const Buf &in_l, const Buf &in_r, Buf &out_l, Buf &out_r, float room, float damp, float wet) {
  reverb_channel(in_l, out_l, 0, room, damp, wet);
  reverb_channel(in_r, out_r, 23, room, damp, wet);
}

float buf_peak(const Buf &b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

float buf_rms(const Buf &b) {
  double s = 0;
  for (float x : b) s += (double)x * x;
  return b.empty() ? 0.0f : (float)std::sqrt(s / b.size());
}

void buf_scale(Buf &b, float g) {
  for (float &x : b) x *= g;
}

void buf_normalise(Buf &b, float peak_dbfs) {
  float p = buf_peak(b);
  if (p > 0) buf_scale(b, db_to_gain(peak_dbfs) / p);
}

void buf_fade_edges(Buf &b, float in_s, float out_s) {
  int n = (int)b.size();
  int fi = std::min(secs(in_s), n), fo = std::min(secs(out_s), n);
  // Raised-cosine fades: no corner, so no click.
  for (int i = 0; i < fi; i++) b[i] *= 0.5f - 0.5f * std::cos(pi_f * i / fi);
  for (int i = 0; i < fo; i++) b[n - 1 - i] *= 0.5f - 0.5f * std::cos(pi_f * i / fo);
}

void buf_remove_dc(Buf &b, float cutoff_hz) {
  // Forward high-pass, then subtract any mean left over.
  OnePole f{0, 0};
  onepole_set(f, cutoff_hz);
  for (float &x : b) x = onepole_high(f, x);
  double mean = 0;
  for (float x : b) mean += x;
  mean /= std::max<size_t>(1, b.size());
  for (float &x : b) x -= (float)mean;
}

void buf_lowpass4(Buf &b, float hz) {
  // Two state-variable stages with the Q of a fourth-order Butterworth filter: flat, then a steep fall.
  Svf a{}, c{};
  svf_set(a, hz, 0.5412f);
  svf_set(c, hz, 1.3066f);
  for (float &x : b) x = svf_run(c, svf_run(a, x).low).low;
}

void buf_soft_clip(Buf &b, float drive) {
  for (float &x : b) x = std::tanh(drive * x) / drive;
}

void buf_mix(Buf &dst, const Buf &src, int at, float gain) {
  for (size_t i = 0; i < src.size(); i++) {
    long j = at + (long)i;
    if (j >= 0 && j < (long)dst.size()) dst[j] += src[i] * gain;
  }
}
