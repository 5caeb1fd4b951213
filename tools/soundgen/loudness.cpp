// Loudness and spectrum measures: windowed RMS, a Butterworth high-pass, FFT band shares, peaks of a mix.
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace {
constexpr double rate = 44100.0;
constexpr double pi = 3.14159265358979323846;

double to_db(double power) {
  return 10.0 * std::log10(std::max(power, 1e-20));
}

// Mean power of each frame over the channels.
std::vector<double> frame_power(Sound s) {
  size_t n = s.samples.size() / s.channels;
  std::vector<double> p(n, 0.0);
  for (size_t i = 0; i < n; i++) {
    for (int c = 0; c < s.channels; c++)
      p[i] += (double)s.samples[i * s.channels + c] * s.samples[i * s.channels + c];
    p[i] /= s.channels;
  }
  return p;
}

// Loudest running mean of p over w frames (the whole sound when it is shorter), and where it starts.
std::pair<double, size_t> loudest_mean(const std::vector<double> &p, size_t w) {
  w = std::max<size_t>(1, std::min(w, p.size()));
  double sum = 0, best = 0;
  size_t at = 0;
  for (size_t i = 0; i < p.size(); i++) {
    sum += p[i];
    if (i >= w) sum -= p[i - w];
    if (i + 1 >= w && sum > best) best = sum, at = i + 1 - w;
  }
  return {best / w, at};
}

struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  double run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

Biquad highpass(double hz, double q) {
  double w = 2 * pi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

void fft(std::vector<std::complex<double>> &a) {
  size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; i++) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * pi / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; k++, w *= step) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}
}  // namespace

float rms_db(Sound s) {
  std::vector<double> p = frame_power(s);
  double sum = 0;
  for (double v : p) sum += v;
  return (float)to_db(p.empty() ? 0 : sum / p.size());
}

float loudest_window_db(Sound s, float window_s) {
  return (float)to_db(loudest_mean(frame_power(s), (size_t)std::lround(window_s * rate)).first);
}

float loudest_window_at(Sound s, float window_s) {
  return (float)(loudest_mean(frame_power(s), (size_t)std::lround(window_s * rate)).second / rate);
}

std::vector<float> highpass4(const std::vector<float> &mono, float cutoff_hz) {
  // Butterworth poles of order four: Q = 1 / (2 cos(pi/8)) and 1 / (2 cos(3 pi/8)).
  Biquad a = highpass(cutoff_hz, 0.54119610), b = highpass(cutoff_hz, 1.30656296);
  std::vector<float> out(mono.size());
  for (size_t i = 0; i < mono.size(); i++) out[i] = (float)b.run(a.run(mono[i]));
  return out;
}

float band_share(const std::vector<float> &mono, float lo_hz, float hi_hz) {
  size_t n = 1;
  while (n < mono.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < mono.size(); i++) a[i] = mono[i];
  fft(a);
  double in = 0, all = 0;
  for (size_t k = 1; k < n / 2; k++) {
    double e = std::norm(a[k]), hz = k * rate / n;
    all += e;
    if (hz >= lo_hz && hz < hi_hz) in += e;
  }
  return all > 0 ? (float)(in / all) : 0.0f;
}

float ring_time(const std::vector<float> &mono, float drop_db) {
  std::vector<double> p = frame_power(Sound{mono, 1});
  const size_t w = 441;
  double loudest = loudest_mean(p, w).first, sum = 0;
  size_t last = 0;
  for (size_t i = 0; i < p.size(); i++) {
    sum += p[i];
    if (i >= w) sum -= p[i - w];
    if (to_db(sum / w) > to_db(loudest) - drop_db) last = i;
  }
  return (float)(last / rate);
}

MixPeak effect_over_music(const std::vector<float> &effect, int copies,
                          const std::vector<float> &music_stereo, float step_s) {
  size_t frames = music_stereo.size() / 2, step = std::max<size_t>(1, (size_t)std::lround(step_s * rate));
  MixPeak r{0, 0};
  size_t starts = 0, clipped = 0;
  for (size_t at = 0; at < frames; at += step, starts++) {
    float worst = 0;
    for (size_t i = 0; i < effect.size(); i++) {
      size_t j = (at + i) % frames;
      for (int c = 0; c < 2; c++)
        worst = std::max(worst, std::fabs(music_stereo[2 * j + c] + copies * effect[i]));
    }
    r.worst = std::max(r.worst, worst);
    clipped += worst > 1.0f;
  }
  r.clipping_share = starts ? (float)clipped / starts : 0;
  return r;
}

namespace {
// BS.1770's K-weighting (a high shelf for the head, a high-pass for the ear) for any sample rate, from
// the filters' analogue parameters, so 44.1 kHz is weighted as 48 kHz is.
std::pair<Biquad, Biquad> k_weighting(double fs) {
  double gain_db = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
  double k = std::tan(pi * f0 / fs), vh = std::pow(10.0, gain_db / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  f0 = 38.13547087602444, q = 0.5003270373238773;
  k = std::tan(pi * f0 / fs);
  a0 = 1 + k / q + k * k;
  Biquad high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  return {shelf, high};
}
}  // namespace

float integrated_lufs(Sound s, bool looped) {
  const int ch = s.channels;
  const long n = (long)s.samples.size() / ch;
  if (n == 0) return -70.0f;
  // A loop is weighted as it is heard, round and round: one pass settles the filters first.
  std::vector<double> power(n, 0.0);
  for (int c = 0; c < ch; c++) {
    auto [shelf, high] = k_weighting(rate);
    for (int pass = looped ? 0 : 1; pass < 2; pass++)
      for (long i = 0; i < n; i++) {
        double z = high.run(shelf.run(s.samples[i * ch + c]));
        if (pass == 1) power[i] += z * z;
      }
  }
  // 400 ms blocks every 100 ms, the absolute gate at -70 LUFS, then the relative gate 10 LU under.
  const long block = 17640, hop = 4410;
  std::vector<double> blocks;
  long count = looped ? (n + hop - 1) / hop : (n >= block ? (n - block) / hop + 1 : 1);
  for (long b = 0; b < count; b++) {
    double sum = 0;
    long len = std::min(block, looped ? block : n);
    for (long i = 0; i < len; i++) sum += power[(b * hop + i) % n];
    blocks.push_back(sum / len);
  }
  auto lufs = [](double mean) { return -0.691 + 10 * std::log10(std::max(mean, 1e-20)); };
  auto gated_mean = [&](double floor) {
    double sum = 0;
    long kept = 0;
    for (double p : blocks)
      if (lufs(p) > floor) sum += p, kept++;
    return kept ? sum / kept : 0.0;
  };
  double relative = lufs(gated_mean(-70)) - 10;
  return (float)lufs(gated_mean(std::max(-70.0, relative)));
}
