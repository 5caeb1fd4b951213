// Checks of the generated voices, effects and music: format, length, headroom, DC, clean edges, a seamless
// loop, and the balance of the mix as laptop speakers play it.
#include "loudness.h"
#include "sound_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
std::string material(const std::string &name) { return std::string(KT_RUN_DIR) + "/material/" + name; }

DecodedSound load(const std::string &name) {
  bool ogg = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
  return ogg ? decode_ogg(material(name)) : decode_wav(material(name));
}

float peak_of(const std::vector<float> &s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

float db(float g) { return 20.0f * std::log10(std::max(g, 1e-9f)); }

struct SoundCase {
  const char *tag;  // test name
  const char *name;
  float min_s, max_s;
  float max_peak_db;  // headroom so music and several effects together do not clip
};

// The music plays under everything, so effects keep at least 2 dB below full scale, voices too.
const SoundCase sound_cases[] = {
    {"hurt_long", "cv/「ぐああっ！」.ogg", 0.35f, 0.7f, -2.0f},
    {"hurt_short", "cv/「ぐっ！」.ogg", 0.15f, 0.35f, -2.0f},
    {"defeat", "cv/「ぐああーーっ！」.ogg", 0.9f, 1.6f, -2.0f},
    {"shout", "cv/ooooo.wav", 0.5f, 1.1f, -2.0f},
    {"click", "se/vq4_bom003.wav", 0.04f, 0.15f, -2.0f},
    {"lightning", "se/vq4_lightning000.wav", 0.2f, 0.6f, -2.0f},
    {"powerup", "se/もふぺん効果音素材集013回復・パワーアップ_パワーアップ熱血.wav", 0.8f, 1.6f, -2.0f},
    // 32 explosion pieces start this in one frame and three copies sound in phase: 3 x peak must stay below
    // full scale.
    {"piece_thump", "se/vq4_bom004.wav", 0.03f, 0.12f, -9.6f},
    {"club", "se/gun01.wav", 0.15f, 0.6f, -2.0f},
    {"flame", "se/fire02.wav", 0.3f, 1.2f, -2.0f},
    {"ice", "se/freeze08.wav", 0.3f, 1.2f, -2.0f},
    {"thunder", "se/vq4_bom002.wav", 0.6f, 2.0f, -2.0f},
    {"miss", "se/miss.wav", 0.08f, 0.25f, -2.0f},
    {"word", "se/word.wav", 0.3f, 0.6f, -2.0f},
};

class SoundFile : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, IsShortCleanAndLeavesHeadroom) {
  const SoundCase &c = GetParam();
  DecodedSound d = load(c.name);
  ASSERT_TRUE(d.ok) << c.name << " is missing or unreadable";
  EXPECT_EQ(d.rate, 44100);
  float seconds = (float)d.frames() / d.rate;
  EXPECT_GE(seconds, c.min_s);
  EXPECT_LE(seconds, c.max_s);

  float peak = peak_of(d.samples);
  EXPECT_LE(db(peak), c.max_peak_db);
  EXPECT_GE(db(peak), -20.0f) << "too quiet to hear over the music";

  double mean = 0;
  for (float x : d.samples) mean += x;
  mean /= d.samples.size();
  EXPECT_LT(std::fabs(mean), 0.002) << "DC offset";

  // Starts and ends near silence: a sound cut off mid-wave clicks.
  ASSERT_GT(d.frames(), 441);
  for (int i = 0; i < 3 * d.channels; i++) EXPECT_LT(std::fabs(d.samples[i]), 0.02f) << "start sample " << i;
  std::vector<float> end(d.samples.end() - 88 * d.channels, d.samples.end());
  EXPECT_LT(peak_of(end), 0.05f * std::max(peak, 0.1f)) << "last 2 ms not faded";
}

INSTANTIATE_TEST_SUITE_P(Material, SoundFile, ::testing::ValuesIn(sound_cases),
                         [](const ::testing::TestParamInfo<SoundCase> &info) { return std::string(info.param.tag); });

// The music: every loop a whole number of bars (each tempo divides 44.1 kHz into whole sixteenths), the
// stings short enough to end before the next screen asks for a key.
struct MusicCase {
  const char *tag, *name;
  int bpm;
  float min_s, max_s;
  bool loop;
};
const MusicCase music_cases[] = {  // the loops first
    {"battle", "bgm/v-orm_Thread.ogg", 140, 60, 120, true},  {"title", "bgm/title.ogg", 84, 30, 60, true},
    {"battle_early", "bgm/battle_early.ogg", 140, 30, 60, true}, {"battle_late", "bgm/battle_late.ogg", 150, 30, 60, true},
    {"boss", "bgm/boss.ogg", 175, 30, 60, true},             {"words", "bgm/words.ogg", 126, 30, 60, true},
    {"victory", "bgm/victory.ogg", 140, 2, 15, false},       {"defeat", "bgm/defeat.ogg", 84, 2, 15, false},
};

// RMS of frames [from, from + len) over all channels, indices wrapping around the loop.
float window_rms(const DecodedSound &d, long from, long len) {
  double s = 0;
  long n = d.frames();
  for (long i = 0; i < len; i++)
    for (int c = 0; c < d.channels; c++) {
      float x = d.samples[((from + i) % n + n) % n * d.channels + c];
      s += (double)x * x;
    }
  return (float)std::sqrt(s / (len * d.channels));
}

class Music : public ::testing::TestWithParam<MusicCase> {};

TEST_P(Music, IsStereoWholeBarsWithHeadroomAtOneLoudness) {
  const MusicCase &c = GetParam();
  DecodedSound d = load(c.name);
  ASSERT_TRUE(d.ok) << c.name;
  EXPECT_EQ(d.rate, 44100);
  EXPECT_EQ(d.channels, 2);
  float seconds = (float)d.frames() / d.rate;
  EXPECT_GE(seconds, c.min_s);
  EXPECT_LE(seconds, c.max_s);
  const long bar = 4L * 44100 * 60 / c.bpm;
  if (c.loop) {
    EXPECT_EQ(d.frames() % bar, 0) << d.frames() << " frames is not a whole number of bars";
  }
  EXPECT_LE(db(peak_of(d.samples)), -3.0f);
  for (int ch = 0; ch < 2; ch++) {
    double mean = 0;
    for (long i = 0; i < d.frames(); i++) mean += d.samples[i * 2 + ch];
    EXPECT_LT(std::fabs(mean / d.frames()), 0.002) << "DC offset in channel " << ch;
  }
  // One loudness for every place, the battle theme's, so a change of place never jumps in level.
  DecodedSound battle = load("bgm/v-orm_Thread.ogg");
  ASSERT_TRUE(battle.ok);
  float reference = integrated_lufs({battle.samples, 2}, true);
  EXPECT_NEAR(integrated_lufs({d.samples, 2}, c.loop), reference, 1.0f) << "LUFS";
  if (!c.loop) {
    EXPECT_LT(peak_of(std::vector<float>(d.samples.begin(), d.samples.begin() + 6)), 0.02f) << "sting starts mid-wave";
    EXPECT_LT(peak_of(std::vector<float>(d.samples.end() - 4410, d.samples.end())), 0.01f) << "sting not rung out";
  }
}

class Loop : public ::testing::TestWithParam<MusicCase> {};

TEST_P(Loop, HasNoSeam) {
  const MusicCase &c = GetParam();
  DecodedSound d = load(c.name);
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(d.channels, 2);
  long n = d.frames();
  ASSERT_GT(n, 44100);
  // The step from the last sample to the first is no bigger than the piece's own steps (its 99th percentile;
  // a cut at a random point of this piece jumps further than that in at least one channel).
  std::vector<float> steps;
  steps.reserve(n * 2);
  for (long i = 1; i < n; i++)
    for (int c = 0; c < 2; c++) steps.push_back(std::fabs(d.samples[i * 2 + c] - d.samples[(i - 1) * 2 + c]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  float typical = steps[steps.size() * 99 / 100];
  float jump = std::max(std::fabs(d.samples[0] - d.samples[(n - 1) * 2]), std::fabs(d.samples[1] - d.samples[n * 2 - 1]));
  EXPECT_LE(jump, typical) << "click at the loop point";

  // No gap around the loop point: the level just before and just after it is like the rest of the piece.
  const long w = 2205;  // 50 ms
  std::vector<float> levels;
  for (long at = 0; at + w <= n; at += w) levels.push_back(window_rms(d, at, w));
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
  float median = levels[levels.size() / 2];
  EXPECT_GT(window_rms(d, n - w, w), 0.25f * median) << "quiet gap before the loop point";
  EXPECT_GT(window_rms(d, 0, w), 0.25f * median) << "quiet gap after the loop point";
  // Across the seam, a short window straddling it is not much quieter than its neighbours.
  float across = window_rms(d, -w / 2, w);
  float around = std::min(window_rms(d, -3 * w / 2, w), window_rms(d, w / 2, w));
  EXPECT_GT(across, 0.5f * around) << "dip at the loop point";
}

std::string music_tag(const ::testing::TestParamInfo<MusicCase> &info) { return info.param.tag; }
INSTANTIATE_TEST_SUITE_P(Material, Music, ::testing::ValuesIn(music_cases), music_tag);
INSTANTIATE_TEST_SUITE_P(Material, Loop, ::testing::ValuesIn(music_cases, music_cases + 6), music_tag);

// The measures the mix is judged by, on signals whose answer is known.
std::vector<float> sine(float hz, float amplitude, float seconds) {
  std::vector<float> s((size_t)(seconds * 44100));
  for (size_t i = 0; i < s.size(); i++) s[i] = amplitude * std::sin(2 * 3.14159265f * hz * i / 44100.0f);
  return s;
}

TEST(Loudness, MeasuresKnownSignals) {
  // A sine's RMS is 3 dB under its peak; the loudest window finds a 50 ms burst in a quiet sound.
  std::vector<float> quiet = sine(1000, 0.1f, 0.6f), burst = sine(1000, 0.5f, 0.05f), s = quiet;
  s.insert(s.end(), burst.begin(), burst.end());
  s.insert(s.end(), quiet.begin(), quiet.end());
  EXPECT_NEAR(loudest_window_db({s, 1}), db(0.5f) - 3.01f, 0.1f);
  EXPECT_NEAR(loudest_window_at({s, 1}), 0.6f, 0.002f);
  // A fourth-order Butterworth high-pass at 250 Hz: flat well above, -3 dB at the corner, -32 dB at 100 Hz.
  struct Case {
    float hz, gain_db, tolerance;
  } cases[] = {{2000, 0.0f, 0.2f}, {250, -3.0f, 0.3f}, {100, -31.8f, 1.0f}};
  for (const Case &c : cases) {
    std::vector<float> out = highpass4(sine(c.hz, 0.5f, 1.0f), 250);
    std::vector<float> settled(out.begin() + 22050, out.end());
    EXPECT_NEAR(rms_db({settled, 1}) - (db(0.5f) - 3.01f), c.gain_db, c.tolerance) << c.hz << " Hz";
  }
  EXPECT_NEAR(band_share(sine(100, 0.5f, 1.0f), 0, 150), 1.0f, 0.01f);
  // EBU R128: a 1 kHz sine at -23 dBFS in both channels reads -23 LUFS; silence around it is gated away,
  // and a burst 20 dB under the rest falls under the relative gate.
  auto stereo = [](const std::vector<float> &mono) {
    std::vector<float> out(2 * mono.size());
    for (size_t i = 0; i < mono.size(); i++) out[2 * i] = out[2 * i + 1] = mono[i];
    return out;
  };
  std::vector<float> tone = sine(1000, 0.0708f, 5.0f), padded(44100 * 3, 0.0f);
  EXPECT_NEAR(integrated_lufs({stereo(tone), 2}), -23.0f, 0.1f);
  EXPECT_NEAR(integrated_lufs({stereo(tone), 2}, true), -23.0f, 0.1f);
  padded.insert(padded.end(), tone.begin(), tone.end());
  std::vector<float> soft = sine(1000, 0.00708f, 5.0f);
  padded.insert(padded.end(), soft.begin(), soft.end());
  EXPECT_NEAR(integrated_lufs({stereo(padded), 2}), -23.0f, 0.3f);
}

TEST(Mix, HitsStandOutAndExplosionsReachSmallSpeakers) {
  DecodedSound music = load("bgm/v-orm_Thread.ogg"), hit = load("se/vq4_bom003.wav"),
               piece = load("se/vq4_bom004.wav");
  ASSERT_TRUE(music.ok && hit.ok && piece.ok);
  ASSERT_EQ(music.channels, 2);
  ASSERT_EQ(piece.channels, 1);
  // The hit, the sound heard most, rises clearly over the music it plays against.
  EXPECT_GE(loudest_window_db({hit.samples, hit.channels}) - rms_db({music.samples, 2}), 6.0f);
  // An enemy's death is heard on a laptop: through a high-pass standing in for small speakers.
  EXPECT_GE(loudest_window_db({highpass4(piece.samples, 250), 1}), -24.0f);
  // Three pieces in phase over the music, wherever in the music they start, stay under full scale.
  EXPECT_LT(effect_over_music(piece.samples, 3, music.samples, 0.01f).worst, 1.0f);
}
}  // namespace
