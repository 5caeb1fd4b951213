// The battle theme: taiko, shamisen bass, koto and flute in the miyako-bushi scale on E, rendered as a seamless loop.
#include "instruments.h"
#include "music_parts.h"
#include "sounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {
constexpr int beat_len = sample_rate * 60 / music_bpm;  // 18900 samples: the tempo divides the rate exactly
constexpr int step_len = beat_len / 4;                   // one sixteenth
constexpr int bar_len = beat_len * 4;

// Melody phrases, four bars each.
const char *phrase_a1 = "E5:4 F5:2 A5:2 B5:6 A5:2 | C6:4 B5:2 A5:2 F5:8 | A5:4 B5:2 A5:2 F5:4 E5:4 | F5:2 E5:2 C5:4 E5:8";
const char *phrase_a2 = "E5:4 F5:2 A5:2 B5:6 C6:2 | E6:8 C6:4 B5:4 | A5:4 B5:2 C6:2 B5:4 A5:2 F5:2 | E5:16";
const char *phrase_b1 = "B5:6 C6:2 B5:4 A5:4 | F5:4 A5:4 B5:8 | C6:6 E6:2 C6:4 B5:4 | A5:12 r:4";
const char *phrase_b2 = "E6:4 F6:4 E6:4 C6:4 | B5:6 C6:2 A5:8 | F5:4 E5:4 F5:4 A5:4 | B5:16";
const char *phrase_turn = "E5:16 | F5:8 A5:8 | B5:16 | E5:12 r:4";

// Bass and koto figures for the three harmonic centres.
const char *bass_riff(char c) {
  if (c == 'F') return "F2:2 F3:1 F2:1 C3:2 B2:2 A2:2 F2:2 E2:2 F2:2";
  if (c == 'A') return "A2:2 A3:1 A2:1 E3:2 C3:2 B2:2 A2:2 F2:2 A2:2";
  return "E2:2 E3:1 E2:1 B2:2 A2:2 F2:2 E2:2 B2:2 C3:2";
}
const char *koto_riff(char c) {
  if (c == 'F') return "F4:2 C5:2 E5:2 F5:2 C5:2 E5:2 F5:2 A5:2";
  if (c == 'A') return "A3:2 E4:2 A4:2 B4:2 C5:2 B4:2 A4:2 E4:2";
  return "E4:2 B4:2 C5:2 E5:2 B4:2 C5:2 E5:2 F5:2";
}

// The form, one entry per bar: harmonic centre, drum pattern, and which parts play.
struct BarPlan {
  char centre;
  char drums;  // i intro, m main, f fill, b break
  bool koto;
};

void plan_bars(BarPlan *bars, std::vector<std::pair<int, const char *>> &flute,
               std::vector<std::pair<int, const char *>> &koto_melody) {
  const char *centres = "EEFE" "EFAE" "EAFE" "EFAA" "AEFE" "EFAE" "EAFE" "EFAA" "AEFE" "EFAE" "EAFE" "EFAE";
  for (int i = 0; i < music_bars; i++) {
    bars[i].centre = centres[i];
    bars[i].drums = 'm';
    bars[i].koto = i >= 12 && i < 36;
  }
  bars[0].drums = bars[1].drums = 'i';
  for (int i = 36; i < 43; i++) bars[i].drums = 'b';
  for (int i : {3, 11, 19, 27, 35, 43, 47}) bars[i].drums = 'f';
  flute = {{4, phrase_a1}, {8, phrase_a2}, {12, phrase_b1}, {16, phrase_b2}, {20, phrase_a1},
           {24, phrase_a2}, {28, phrase_b1}, {32, phrase_b2}, {44, phrase_turn}};
  koto_melody = {{36, phrase_a1}, {40, phrase_a2}};
}

struct DrumBar {
  const char *don, *ka, *shime;
};
DrumBar drum_bar(char kind) {
  if (kind == 'i') return {"D.......D.......", "................", "s...s...s...s..."};
  if (kind == 'f') return {"D.D.D.D.DdDdDDDD", "k...k...k...k...", "SsSsSsSsSsSsSSSS"};
  if (kind == 'b') return {"D.......D..d....", "k.k.k.k.k.k.k.k.", "................"};
  return {"D..dD...D..dD.d.", "..k...k...k...k.", "S.s.S.s.S.s.S.ss"};
}

}  // namespace

Buf make_music() {
  const long loop_len = (long)bar_len * music_bars;
  const long total = loop_len + 2L * bar_len;  // room for tails, folded back onto the start below
  Mix m{Buf(total, 0.0f), Buf(total, 0.0f), Buf(total, 0.0f), Buf(total, 0.0f), Buf(total, 0.0f)};
  Rng rng = make_rng(200);

  BarPlan bars[music_bars];
  std::vector<std::pair<int, const char *>> flute, koto_melody;
  plan_bars(bars, flute, koto_melody);

  // Drums: a few pre-rendered strokes of each kind, picked at random.
  Buf don[4], ka[4], shime[4];
  for (int v = 0; v < 4; v++) {
    don[v] = render_drum(drum_don, 300 + v);
    ka[v] = render_drum(drum_ka, 310 + v);
    shime[v] = render_drum(drum_shime, 320 + v);
  }
  for (int b = 0; b < music_bars; b++) {
    DrumBar d = drum_bar(bars[b].drums);
    for (int s = 0; s < 16; s++) {
      long at = (long)b * bar_len + (long)s * step_len;
      float human = 0.92f + 0.08f * rng_unit(rng);
      int v = (int)(rng_next(rng) % 4);
      if (d.don[s] == 'D') place(m, don[v], at, 0.38f * human, 0.0f, 0.25f);
      if (d.don[s] == 'd') place(m, don[v], at, 0.21f * human, 0.0f, 0.25f);
      if (d.ka[s] == 'k') place(m, ka[v], at, 0.45f * human, 0.35f, 0.2f);
      float crescendo = bars[b].drums == 'f' ? 0.6f + 0.4f * s / 15.0f : 1.0f;
      if (d.shime[s] == 'S') place(m, shime[v], at, 0.42f * human * crescendo, -0.4f, 0.2f);
      if (d.shime[s] == 's') place(m, shime[v], at, 0.21f * human * crescendo, -0.4f, 0.2f);
    }
  }

  // Shamisen bass: every bar, its riff for the bar's centre.
  for (int b = 0; b < music_bars; b++)
    for (const Note &n : parse(bass_riff(bars[b].centre), b * 16)) {
      float ring = n.len * step_len / (float)sample_rate;
      Buf note = render_pluck(midi_hz(n.midi), ring, 1.2f, 0.55f, 0.3f, 0.25f, rng_next(rng));
      float accent = (n.step % 4 == 0) ? 1.0f : 0.8f;
      place(m, note, (long)n.step * step_len, 0.7f * accent, -0.25f, 0.15f);
    }

  // Koto: broken figures in the middle verses, then the melody in the break.
  for (int b = 0; b < music_bars; b++)
    if (bars[b].koto)
      for (const Note &n : parse(koto_riff(bars[b].centre), b * 16)) {
        Buf note = render_pluck(midi_hz(n.midi), 0.6f, 2.0f, 0.9f, 0.0f, 0.0f, rng_next(rng));
        place(m, note, (long)n.step * step_len, 0.37f, 0.45f, 0.35f);
      }
  for (auto &[bar, text] : koto_melody)
    for (const Note &n : parse(text, bar * 16)) {
      if (n.midi < 0) continue;
      Buf note = render_pluck(midi_hz(n.midi - 12), n.len * step_len / (float)sample_rate + 0.3f, 2.2f, 0.9f, 0.05f,
                              0.0f, rng_next(rng));
      place(m, note, (long)n.step * step_len, 0.85f, 0.2f, 0.4f);
    }

  // Flute lead, with a tempo-synced echo.
  for (auto &[bar, text] : flute)
    for (const Note &n : parse(text, bar * 16)) {
      if (n.midi < 0) continue;
      Buf note = render_flute(midi_hz(n.midi), n.len * step_len / (float)sample_rate, rng_next(rng));
      place(m, note, (long)n.step * step_len, 0.42f, 0.1f, 0.5f);
      buf_mix(m.echo, note, n.step * step_len, 0.42f * 0.3f);
    }
  // Ping-pong echo a dotted eighth late: repeats alternate left and right.
  const long d = 3L * step_len;
  Buf echo_l(total, 0.0f), echo_r(total, 0.0f);
  for (long i = d; i < total; i++) {
    echo_l[i] = m.echo[i - d] + 0.4f * echo_r[i - d];
    echo_r[i] = 0.4f * echo_l[i - d];
    m.l[i] += echo_l[i];
    m.r[i] += echo_r[i];
    m.send_l[i] += 0.5f * echo_l[i];
    m.send_r[i] += 0.5f * echo_r[i];
  }

  reverb_stereo(m.send_l, m.send_r, m.l, m.r, 0.84f, 0.35f, 1.0f);

  // Fold everything past the loop's end back onto its start: the tails of the last bar ring into the first.
  Buf l(m.l.begin(), m.l.begin() + loop_len), r(m.r.begin(), m.r.begin() + loop_len);
  for (long i = loop_len; i < total; i++) {
    l[i - loop_len] += m.l[i];
    r[i - loop_len] += m.r[i];
  }

  // Loudness: set the average level, tame the drum peaks, then set the final peak.
  double sq = 0;
  for (long i = 0; i < loop_len; i++) sq += (double)l[i] * l[i] + (double)r[i] * r[i];
  float rms = (float)std::sqrt(sq / (2.0 * loop_len));
  buf_scale(l, db_to_gain(-18.5f) / rms);
  buf_scale(r, db_to_gain(-18.5f) / rms);
  loop_limit(l, r, db_to_gain(-6.3f));
  // The whole theme sits 4 dB lower, under the hits and the effects it accompanies.
  float peak = std::max(buf_peak(l), buf_peak(r));
  buf_scale(l, db_to_gain(-10.0f) / peak);
  buf_scale(r, db_to_gain(-10.0f) / peak);

  Buf out(2 * loop_len);
  for (long i = 0; i < loop_len; i++) {
    out[2 * i] = l[i];
    out[2 * i + 1] = r[i];
  }
  return out;
}
