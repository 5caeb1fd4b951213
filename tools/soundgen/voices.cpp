// Fighter voices: a jittery glottal pulse train through a cascade of formant resonators, with a velar burst for "g".
#include "sounds.h"

#include <algorithm>
#include <cmath>

namespace {
// One point of a voice's contour; values between points are interpolated linearly.
struct VoiceKey {
  float t, f0, amp, f1, f2, f3;
};

struct VoiceSpec {
  const VoiceKey *keys;
  int count;
  float length;        // seconds
  float burst_at;      // seconds of the "g" release, or < 0 for none
  float open_quotient; // smaller = pressed, brighter voice
  float jitter;        // random period change per cycle (fraction)
  float rough;         // alternate-cycle amplitude change: a strained, gravelly voice
  float breath;        // aspiration noise level
  float vib_rate, vib_depth;  // vibrato in Hz and in semitones
  float drive;         // saturation for shouting
  uint64_t seed;
};

constexpr float velar[3] = {300, 1700, 2300};
constexpr float vowel_u[3] = {350, 1300, 2300};
constexpr float vowel_a[3] = {780, 1250, 2550};
constexpr float vowel_o[3] = {500, 850, 2450};

VoiceKey key(float t, float f0, float amp, const float *f) { return VoiceKey{t, f0, amp, f[0], f[1], f[2]}; }

VoiceKey lookup(const VoiceSpec &s, float t) {
  if (t <= s.keys[0].t) return s.keys[0];
  for (int i = 1; i < s.count; i++) {
    const VoiceKey &a = s.keys[i - 1], &b = s.keys[i];
    if (t <= b.t) {
      float u = (t - a.t) / (b.t - a.t);
      auto mix = [u](float x, float y) { return x + (y - x) * u; };
      return VoiceKey{t, mix(a.f0, b.f0), mix(a.amp, b.amp), mix(a.f1, b.f1), mix(a.f2, b.f2), mix(a.f3, b.f3)};
    }
  }
  VoiceKey last = s.keys[s.count - 1];
  last.amp = 0;
  return last;
}

// Rosenberg glottal flow over one period: a smooth opening, a quicker closing, then closed.
float glottal_flow(float phase, float open_q) {
  float tp = open_q * 0.7f, tn = open_q * 0.3f;
  if (phase < tp) return 0.5f - 0.5f * std::cos(pi_f * phase / tp);
  if (phase < tp + tn) return std::cos(0.5f * pi_f * (phase - tp) / tn);
  return 0.0f;
}

Buf render_voice(const VoiceSpec &s) {
  Rng rng = make_rng(s.seed);
  int n = secs(s.length);
  Buf out(n, 0.0f);
  Svf formant[5] = {};
  Svf burst_filter{};
  svf_set(burst_filter, 1900, 2.5f);
  float phase = 0, period_scale = 1, cycle_amp = 1, prev_flow = 0;
  int cycle = 0;
  for (int i = 0; i < n; i++) {
    float t = (float)i / sample_rate;
    VoiceKey k = lookup(s, t);
    float vib = std::pow(2.0f, s.vib_depth / 12.0f * std::sin(2 * pi_f * s.vib_rate * t) * std::min(1.0f, t / 0.3f));
    float f0 = k.f0 * vib / period_scale;
    phase += f0 / sample_rate;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      cycle++;
      period_scale = 1.0f + s.jitter * rng_bipolar(rng);
      cycle_amp = (cycle & 1 ? 1.0f - s.rough : 1.0f) * (1.0f + 0.5f * s.jitter * rng_bipolar(rng));
    }
    float flow = glottal_flow(phase, s.open_quotient);
    // The radiated sound follows the derivative of the flow.
    float source = (flow - prev_flow) * sample_rate / (f0 * 6.0f) * cycle_amp;
    prev_flow = flow;
    source += s.breath * rng_bipolar(rng) * (0.3f + flow);
    source *= k.amp;
    if (s.burst_at >= 0) {
      // Before the release only a muffled voice bar; at the release a short noise burst.
      float since = t - s.burst_at;
      if (since < 0) source *= 0.08f;
      if (since >= 0 && since < 0.018f) source += 0.9f * svf_run(burst_filter, rng_bipolar(rng)).band * (1 - since / 0.018f);
    }
    // Parallel formant bank with alternating signs, so the valleys between formants stay open
    // and the voice keeps its upper harmonics (a cascade rolls them off far too steeply).
    const float freqs[5] = {k.f1, k.f2, k.f3, 3500.0f, 4500.0f};
    const float bands[5] = {90, 110, 160, 250, 350};
    const float gains[5] = {1.0f, -0.7f, 0.4f, -0.25f, 0.15f};
    float y = 0;
    for (int f = 0; f < 5; f++) {
      svf_set(formant[f], freqs[f], freqs[f] / bands[f]);
      y += gains[f] * formant[f].k * svf_run(formant[f], source).band;
    }
    out[i] = y;
  }
  if (s.drive > 0) {
    // Shouting clips the voice a little: more upper harmonics, more force.
    buf_normalise(out, 0.0f);
    for (float &x : out) x = std::tanh(x * s.drive) / std::tanh(s.drive);
  }
  buf_remove_dc(out, 60.0f);
  buf_fade_edges(out, 0.004f, 0.02f);
  buf_normalise(out, -3.0f);
  return out;
}
}  // namespace

Buf make_voice_hurt_long() {
  const VoiceKey keys[] = {key(0.0f, 170, 0.3f, velar),    key(0.035f, 190, 0.5f, velar),
                           key(0.08f, 215, 1.0f, vowel_u), key(0.14f, 245, 1.0f, vowel_a),
                           key(0.30f, 225, 0.9f, vowel_a), key(0.42f, 190, 0.7f, vowel_a),
                           key(0.47f, 200, 0.0f, vowel_a)};
  return render_voice(VoiceSpec{keys, 7, 0.5f, 0.035f, 0.45f, 0.03f, 0.3f, 0.05f, 7, 0.2f, 0, 11});
}

Buf make_voice_hurt_short() {
  const VoiceKey keys[] = {key(0.0f, 180, 0.3f, velar), key(0.03f, 200, 0.5f, velar), key(0.07f, 225, 1.0f, vowel_u),
                           key(0.17f, 205, 0.8f, vowel_u), key(0.215f, 215, 0.0f, vowel_u)};
  return render_voice(VoiceSpec{keys, 5, 0.25f, 0.03f, 0.42f, 0.03f, 0.25f, 0.04f, 7, 0.1f, 0, 12});
}

Buf make_voice_defeat() {
  const VoiceKey keys[] = {key(0.0f, 170, 0.3f, velar),      key(0.035f, 190, 0.5f, velar),
                           key(0.09f, 220, 1.0f, vowel_u),    key(0.17f, 270, 1.0f, vowel_a),
                           key(0.45f, 245, 0.95f, vowel_a),   key(0.80f, 175, 0.75f, vowel_a),
                           key(1.05f, 125, 0.45f, vowel_a),   key(1.14f, 115, 0.0f, vowel_a)};
  return render_voice(VoiceSpec{keys, 8, 1.2f, 0.035f, 0.5f, 0.04f, 0.35f, 0.08f, 5.5f, 0.45f, 0, 13});
}

Buf make_voice_shout() {
  const VoiceKey keys[] = {key(0.0f, 140, 0.0f, vowel_o), key(0.07f, 150, 1.0f, vowel_o),
                           key(0.35f, 185, 1.0f, vowel_o), key(0.66f, 245, 1.0f, vowel_o),
                           key(0.76f, 255, 0.0f, vowel_o)};
  Buf b = render_voice(VoiceSpec{keys, 5, 0.8f, -1.0f, 0.38f, 0.02f, 0.15f, 0.05f, 6, 0.15f, 2.0f, 14});
  buf_scale(b, db_to_gain(-3.0f));  // clipped and dense, it sounds far louder than the grunts at the same peak
  return b;
}

// The fighter's cries beyond --classic. The first ones' strain alternated every other cycle, which the
// ear hears as a pitch an octave down, a buzz near 105 Hz: these keep the voice's own pitch, breathe
// more, and fall as a cry does.
Buf make_voice_hurt_long_heard() {
  const VoiceKey keys[] = {key(0.0f, 200, 0.3f, velar),    key(0.03f, 215, 0.5f, velar),
                           key(0.07f, 265, 1.0f, vowel_u), key(0.12f, 290, 1.0f, vowel_a),
                           key(0.26f, 250, 0.85f, vowel_a), key(0.36f, 205, 0.5f, vowel_a),
                           key(0.40f, 200, 0.0f, vowel_a)};
  return render_voice(VoiceSpec{keys, 7, 0.44f, 0.03f, 0.55f, 0.012f, 0.03f, 0.12f, 5.5f, 0.25f, 1.2f, 21});
}

Buf make_voice_hurt_short_heard() {
  const VoiceKey keys[] = {key(0.0f, 210, 0.3f, velar), key(0.025f, 230, 0.5f, velar), key(0.06f, 280, 1.0f, vowel_u),
                           key(0.13f, 240, 0.8f, vowel_u), key(0.17f, 225, 0.0f, vowel_u)};
  return render_voice(VoiceSpec{keys, 5, 0.22f, 0.025f, 0.55f, 0.012f, 0.03f, 0.1f, 6, 0.15f, 1.2f, 22});
}

Buf make_voice_defeat_heard() {
  const VoiceKey keys[] = {key(0.0f, 200, 0.3f, velar),    key(0.035f, 220, 0.5f, velar),
                           key(0.09f, 280, 1.0f, vowel_u),  key(0.16f, 320, 1.0f, vowel_a),
                           key(0.45f, 280, 0.95f, vowel_a), key(0.80f, 210, 0.7f, vowel_a),
                           key(1.05f, 160, 0.4f, vowel_o),  key(1.14f, 150, 0.0f, vowel_o)};
  return render_voice(VoiceSpec{keys, 8, 1.2f, 0.035f, 0.55f, 0.015f, 0.04f, 0.14f, 5.0f, 0.35f, 1.2f, 23});
}
