// Synthesis building blocks: seeded random numbers, oscillators, envelopes, filters, reverb and buffer helpers.
#pragma once
#include <cstdint>
#include <vector>

constexpr int sample_rate = 44100;
constexpr float pi_f = 3.14159265358979f;

using Buf = std::vector<float>;

// Our own generator (xorshift64*), so every run writes the same bytes.
struct Rng {
  uint64_t state;
};
Rng make_rng(uint64_t seed);
uint32_t rng_next(Rng &r);
float rng_bipolar(Rng &r);  // uniform in [-1, 1)
float rng_unit(Rng &r);     // uniform in [0, 1)

int secs(float s);  // seconds to samples
float db_to_gain(float db);
float gain_to_db(float g);
float midi_hz(float note);

// Klatt-style two-pole resonator: unity gain at 0 Hz, retunable every sample.
struct Resonator {
  float a, b, c, y1, y2;
};
void resonator_set(Resonator &r, float freq, float bandwidth);
float resonator_run(Resonator &r, float x);

// Topology-preserving state-variable filter; stays stable while its cutoff sweeps.
struct Svf {
  float g, k, ic1, ic2;
};
void svf_set(Svf &f, float freq, float q);
struct SvfOut {
  float low, band, high;
};
SvfOut svf_run(Svf &f, float x);

// One-pole smoothing / tone filters.
struct OnePole {
  float a, y;
};
void onepole_set(OnePole &f, float freq);
float onepole_low(OnePole &f, float x);
float onepole_high(OnePole &f, float x);

// Decaying sine partial: frequency ratio, amplitude, decay time constant (seconds).
struct Mode {
  float ratio, amp, tau;
};
// Adds a bank of exponentially decaying sines at base frequency to out starting at sample start.
void add_modes(Buf &out, int start, float base_hz, const Mode *modes, int count, float gain, float length_s);

float env_attack_decay(float t, float attack, float tau);  // quick linear rise, exponential fall

// Freeverb-style stereo reverb (comb filters into allpasses), mixed wet into the two outputs.
void reverb_stereo(const Buf &in_l, const Buf &in_r, Buf &out_l, Buf &out_r, float room, float damp, float wet);

// Buffer helpers.
float buf_peak(const Buf &b);
float buf_rms(const Buf &b);
void buf_scale(Buf &b, float g);
void buf_normalise(Buf &b, float peak_dbfs);
void buf_fade_edges(Buf &b, float in_s, float out_s);
void buf_remove_dc(Buf &b, float cutoff_hz);
void buf_mix(Buf &dst, const Buf &src, int at, float gain);
// Fourth-order low-pass: takes the fizz off noise above hz.
void buf_lowpass4(Buf &b, float hz);
// Gentle saturation, tanh(drive x) / drive: rounds off the tallest peaks so a sound can sit louder under a
// ceiling.
void buf_soft_clip(Buf &b, float drive);
