// The sound's last stage on signals whose answer is known: unchanged below the ceiling, never above it,
// one level for everything that glides instead of clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sound_output.h"

namespace {

constexpr int RATE = 44100;

// Stereo noise, the same every time, with the given peak.
std::vector<float> noise(int frames, float peak, uint32_t seed = 1) {
  std::vector<float> s(frames * 2);
  for (float& x : s) {
    seed = seed * 1664525u + 1013904223u;
    x = peak * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
  }
  return s;
}

// Runs the stage over the signal in device-sized blocks; the result has the signal's length.
std::vector<float> run(SoundOutput& out, std::vector<float> s, int block = 1024) {
  for (size_t f = 0; f < s.size() / 2; f += block)
    sound_output_process(out, s.data() + f * 2, static_cast<int>(std::min<size_t>(block, s.size() / 2 - f)));
  return s;
}

float peak_of(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); i++) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(SoundOutput, BelowTheCeilingEverySampleLeavesUnchangedOnlyLater) {
  SoundOutput out;
  sound_output_start(out, RATE, 2, 1.0f);
  std::vector<float> in = noise(RATE, 0.85f);
  std::vector<float> got = run(out, in, 1000);
  const size_t late = out.window * 2;
  ASSERT_GT(out.window, 10);
  EXPECT_LT(out.window, RATE / 200) << "the look-ahead adds under 5 ms";
  for (size_t i = 0; i < late; i++) ASSERT_EQ(got[i], 0.0f);
  for (size_t i = late; i < got.size(); i++) ASSERT_EQ(got[i], in[i - late]) << "sample " << i;
}

TEST(SoundOutput, LoudSumsStayUnderTheCeilingAndTheGainComesBack) {
  struct Case {
    const char* what;
    std::vector<float> loud;
  };
  std::vector<float> spike(2000 * 2, 0.0f);
  spike[1500 * 2] = 4.0f;  // one sample, after silence: the look-ahead must already be down
  std::vector<float> square(RATE / 2 * 2);
  for (size_t i = 0; i < square.size(); i++) square[i] = (i / 200) % 2 ? 1.0f : -1.0f;
  std::vector<float> three = noise(RATE / 4, 0.6f), second = noise(RATE / 4, 0.6f, 7);
  for (size_t i = 0; i < three.size(); i++) three[i] += 2 * second[i];  // three sounds in a pile
  std::vector<float> sine(RATE * 2);
  for (size_t i = 0; i < sine.size(); i++) sine[i] = 2.0f * std::sin(2 * 3.14159265f * 440 * (i / 2) / RATE);
  for (const Case& c :
       {Case{"spike", spike}, Case{"square", square}, Case{"three", three}, Case{"sine", sine}}) {
    SCOPED_TRACE(c.what);
    SoundOutput out;
    sound_output_start(out, RATE, 2, 1.0f);
    // The loud part, then quiet noise: after about a second the quiet part passes unchanged again.
    std::vector<float> in = c.loud, quiet = noise(RATE * 2, 0.5f, 3);
    in.insert(in.end(), quiet.begin(), quiet.end());
    std::vector<float> got = run(out, in);
    EXPECT_LE(peak_of(got), OUTPUT_CEILING);
    EXPECT_GT(peak_of(got, 0, c.loud.size() + out.window * 2), 0.8f * OUTPUT_CEILING)
        << "limited, not silenced";
    const size_t late = out.window * 2, settled = c.loud.size() + RATE * 2;  // a second on
    for (size_t i = settled; i < got.size(); i++) ASSERT_EQ(got[i], in[i - late]) << "sample " << i;
  }
}

TEST(SoundOutput, OneLevelGlidesToSilenceAndBack) {
  SoundOutput out;
  sound_output_start(out, RATE, 2, 1.0f);
  const int late = out.window;
  std::vector<float> dc(RATE * 2, 0.5f);
  run(out, dc);
  sound_output_set_level(out, 0.3f);
  std::vector<float> got = run(out, dc);
  // 0.3 is -10.5 dB, reached within the ramp; no step on the way is bigger than a ramp's share.
  const int ramp = static_cast<int>(RATE * OUTPUT_LEVEL_RAMP_S);
  EXPECT_FLOAT_EQ(got[(late + ramp + 1) * 2], 0.15f);
  EXPECT_NEAR(20 * std::log10(got.back() / 0.5f), -10.46, 0.01);
  for (size_t i = 2; i < got.size(); i += 2) ASSERT_LE(std::fabs(got[i] - got[i - 2]), 0.5f / ramp + 1e-6f);

  sound_output_set_level(out, 0.0f);
  got = run(out, dc);
  for (size_t i = (late + ramp) * 2; i < got.size(); i++) ASSERT_EQ(got[i], 0.0f) << "digital silence";
  EXPECT_GT(got[(late + 10) * 2], 0.0f) << "glides, does not cut";

  sound_output_set_level(out, 1.0f);
  got = run(out, dc);
  EXPECT_EQ(got.back(), 0.5f) << "back to unchanged";
}

TEST(SoundOutput, StartsAtItsLevelWithoutAGlide) {
  SoundOutput out;
  sound_output_start(out, RATE, 1, 0.0f);  // --nosound: not even the first frames sound
  std::vector<float> in = noise(RATE / 10, 0.5f);
  std::vector<float> got = in;
  sound_output_process(out, got.data(), static_cast<int>(got.size()));
  EXPECT_EQ(peak_of(got), 0.0f);
}

}  // namespace
