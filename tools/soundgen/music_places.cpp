// The music of each place: a calm title theme, a battle theme for each pair of letter stages, the last
// wave's, the word stages', and the stings of a won and a lost fight. Written in the battle theme's
// scale and instruments, each piece its own tempo, key, drums and lead.
#include "instruments.h"
#include "loudness.h"
#include "music_parts.h"
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {
using Phrases = std::vector<std::pair<int, const char *>>;

struct Piece {
  int bpm;        // one that divides 44.1 kHz into whole sixteenths, so every bar is a whole number of samples
  int bars;
  int transpose;  // semitones from E
  uint64_t seed;
  const char *centres;  // one letter a bar: E, F or A (before the transposition)
  const char *drums;    // one a bar: - none, s soft, i intro, m main, w light, h heavy, f fill, b break, e ending
  const char *bass;     // r riff, d drone, - none
  const char *koto;     // f figure, a slow arpeggio, - none
  Phrases flute, koto_lead;
  float drum_gain, room;
  bool loop;  // false: a sting, left to ring out
};

// Melodies beside the battle theme's, for the calm and the slow pieces.
const char *calm_a = "B4:8 A4:4 F4:4 | E4:12 r:4 | F4:4 A4:4 B4:8 | C5:8 B4:8";
const char *calm_b = "E5:8 C5:4 B4:4 | A4:12 r:4 | F4:4 E4:4 F4:4 A4:4 | B4:12 r:4";
const char *bold_a = "E5:4 F5:2 A5:2 B5:6 A5:2 | C6:4 B5:2 A5:2 F5:8 | A5:4 B5:2 A5:2 F5:4 E5:4 | F5:2 E5:2 C5:4 E5:8";
const char *bold_b = "E5:4 F5:2 A5:2 B5:6 C6:2 | E6:8 C6:4 B5:4 | A5:4 B5:2 C6:2 B5:4 A5:2 F5:2 | E5:16";
const char *high_a = "B5:6 C6:2 B5:4 A5:4 | F5:4 A5:4 B5:8 | C6:6 E6:2 C6:4 B5:4 | A5:12 r:4";
const char *high_b = "E6:4 F6:4 E6:4 C6:4 | B5:6 C6:2 A5:8 | F5:4 E5:4 F5:4 A5:4 | B5:16";
const char *turn = "E5:16 | F5:8 A5:8 | B5:16 | E5:12 r:4";
const char *run_a = "E5:2 F5:2 A5:2 B5:2 C6:4 B5:4 | A5:2 B5:2 A5:2 F5:2 E5:8 | F5:2 A5:2 B5:2 C6:2 E6:4 C6:4 | B5:16";
const char *run_b = "C6:2 B5:2 A5:2 F5:2 E5:4 F5:4 | A5:4 B5:4 C6:8 | E6:2 C6:2 B5:2 A5:2 F5:4 A5:4 | E5:16";

const char *bass_riff(char c) {
  if (c == 'F') return "F2:2 F3:1 F2:1 C3:2 B2:2 A2:2 F2:2 E2:2 F2:2";
  if (c == 'A') return "A2:2 A3:1 A2:1 E3:2 C3:2 B2:2 A2:2 F2:2 A2:2";
  return "E2:2 E3:1 E2:1 B2:2 A2:2 F2:2 E2:2 B2:2 C3:2";
}
const char *bass_drone(char c) { return c == 'F' ? "F2:16" : c == 'A' ? "A2:16" : "E2:16"; }
const char *koto_figure(char c) {
  if (c == 'F') return "F4:2 C5:2 E5:2 F5:2 C5:2 E5:2 F5:2 A5:2";
  if (c == 'A') return "A3:2 E4:2 A4:2 B4:2 C5:2 B4:2 A4:2 E4:2";
  return "E4:2 B4:2 C5:2 E5:2 B4:2 C5:2 E5:2 F5:2";
}
const char *koto_arpeggio(char c) {
  if (c == 'F') return "F3:4 C4:4 F4:4 C4:4";
  if (c == 'A') return "A3:4 E4:4 A4:4 E4:4";
  return "E3:4 B3:4 E4:4 B3:4";
}

struct DrumBar {
  const char *don, *ka, *shime;
};
DrumBar drum_bar(char kind) {
  switch (kind) {
    case 's': return {"D...............", "................", "........s......."};
    case 'i': return {"D.......D.......", "................", "s...s...s...s..."};
    case 'w': return {"D.......D.......", "..k...k...k...k.", "s.s.s.s.s.s.s.s."};
    case 'h': return {"D.dDD.dDD.dDD.DD", "k.k.k.k.k.k.k.k.", "SsSsSsSsSsSsSsSs"};
    case 'f': return {"D.D.D.D.DdDdDDDD", "k...k...k...k...", "SsSsSsSsSsSsSSSS"};
    case 'b': return {"D.......D..d....", "k.k.k.k.k.k.k.k.", "................"};
    case 'e': return {"D...D...D.D.DDDD", "................", "SsSsSsSsSsSsSSSS"};
    case 'm': return {"D..dD...D..dD.d.", "..k...k...k...k.", "S.s.S.s.S.s.S.ss"};
    default: return {"................", "................", "................"};
  }
}

// Renders a piece: a loop folds its tails back onto its start; a sting rings on for two seconds and fades.
std::pair<Buf, Buf> render(const Piece &p) {
  for (const char *plan : {p.centres, p.drums, p.bass, p.koto})
    if ((int)std::strlen(plan) != p.bars) std::fprintf(stderr, "soundgen: \"%s\" is not %d bars\n", plan, p.bars);
  const long beat_len = sample_rate * 60L / p.bpm, step_len = beat_len / 4, bar_len = beat_len * 4;
  const long body = bar_len * p.bars, tail = p.loop ? 2 * bar_len : secs(2.0f);
  const long total = body + tail;
  Mix m{Buf(total, 0.0f), Buf(total, 0.0f), Buf(total, 0.0f), Buf(total, 0.0f), Buf(total, 0.0f)};
  Rng rng = make_rng(p.seed);
  const float t = (float)p.transpose;
  auto steps_s = [&](int steps) { return steps * step_len / (float)sample_rate; };

  Buf don[4], ka[4], shime[4];
  for (int v = 0; v < 4; v++) {
    don[v] = render_drum(drum_don, p.seed + 10 + v);
    ka[v] = render_drum(drum_ka, p.seed + 20 + v);
    shime[v] = render_drum(drum_shime, p.seed + 30 + v);
  }
  for (int b = 0; b < p.bars; b++) {
    DrumBar d = drum_bar(p.drums[b]);
    for (int s = 0; s < 16; s++) {
      long at = b * bar_len + s * step_len;
      float g = p.drum_gain * (0.92f + 0.08f * rng_unit(rng));
      int v = (int)(rng_next(rng) % 4);
      if (d.don[s] == 'D') place(m, don[v], at, 0.38f * g, 0.0f, 0.25f);
      if (d.don[s] == 'd') place(m, don[v], at, 0.21f * g, 0.0f, 0.25f);
      if (d.ka[s] == 'k') place(m, ka[v], at, 0.45f * g, 0.35f, 0.2f);
      if (d.shime[s] == 'S') place(m, shime[v], at, 0.42f * g, -0.4f, 0.2f);
      if (d.shime[s] == 's') place(m, shime[v], at, 0.21f * g, -0.4f, 0.2f);
    }
  }

  for (int b = 0; b < p.bars; b++) {
    char c = p.centres[b];
    if (p.bass[b] != '-')
      for (const Note &n : parse(p.bass[b] == 'r' ? bass_riff(c) : bass_drone(c), b * 16)) {
        bool drone = p.bass[b] == 'd';
        Buf note = render_pluck(midi_hz(n.midi + t), drone ? 3.0f : steps_s(n.len), drone ? 3.5f : 1.2f, 0.55f,
                                drone ? 0.15f : 0.3f, 0.25f, rng_next(rng));
        float accent = (n.step % 4 == 0) ? 1.0f : 0.8f;
        place(m, note, n.step * step_len, (drone ? 0.55f : 0.7f) * accent, -0.25f, drone ? 0.4f : 0.15f);
      }
    if (p.koto[b] != '-')
      for (const Note &n : parse(p.koto[b] == 'f' ? koto_figure(c) : koto_arpeggio(c), b * 16)) {
        bool slow = p.koto[b] == 'a';
        Buf note = render_pluck(midi_hz(n.midi + t), slow ? 1.4f : 0.6f, slow ? 3.0f : 2.0f, 0.9f, 0.0f, 0.0f,
                                rng_next(rng));
        place(m, note, n.step * step_len, slow ? 0.45f : 0.37f, 0.45f, slow ? 0.55f : 0.35f);
      }
  }
  for (auto &[bar, text] : p.koto_lead)
    for (const Note &n : parse(text, bar * 16)) {
      if (n.midi < 0) continue;
      Buf note = render_pluck(midi_hz(n.midi - 12 + t), steps_s(n.len) + 0.3f, 2.2f, 0.9f, 0.05f, 0.0f, rng_next(rng));
      place(m, note, n.step * step_len, 0.85f, 0.2f, 0.4f);
    }
  for (auto &[bar, text] : p.flute)
    for (const Note &n : parse(text, bar * 16)) {
      if (n.midi < 0) continue;
      Buf note = render_flute(midi_hz(n.midi + t), steps_s(n.len), rng_next(rng));
      place(m, note, n.step * step_len, 0.42f, 0.1f, 0.5f);
      buf_mix(m.echo, note, (int)(n.step * step_len), 0.42f * 0.3f);
    }
  const long d = 3 * step_len;  // ping-pong echo a dotted eighth late
  Buf echo_l(total, 0.0f), echo_r(total, 0.0f);
  for (long i = d; i < total; i++) {
    echo_l[i] = m.echo[i - d] + 0.4f * echo_r[i - d];
    echo_r[i] = 0.4f * echo_l[i - d];
    m.l[i] += echo_l[i], m.r[i] += echo_r[i];
    m.send_l[i] += 0.5f * echo_l[i], m.send_r[i] += 0.5f * echo_r[i];
  }
  reverb_stereo(m.send_l, m.send_r, m.l, m.r, p.room, 0.35f, 1.0f);

  if (!p.loop) {
    buf_fade_edges(m.l, 0.003f, 1.5f);
    buf_fade_edges(m.r, 0.003f, 1.5f);
    return {m.l, m.r};
  }
  Buf l(m.l.begin(), m.l.begin() + body), r(m.r.begin(), m.r.begin() + body);
  for (long i = body; i < total; i++) l[i - body] += m.l[i], r[i - body] += m.r[i];
  return {l, r};
}

// Every piece at one loudness: the gain that puts it at `lufs`, peaks held under the ceiling, then the
// loudness the limiter took made up, twice, so what is left is a fraction of a unit.
Buf to_loudness(std::pair<Buf, Buf> lr, bool loop, float lufs) {
  auto &[l, r] = lr;
  auto interleave = [&]() {
    Buf out(2 * l.size());
    for (size_t i = 0; i < l.size(); i++) out[2 * i] = l[i], out[2 * i + 1] = r[i];
    return out;
  };
  const float ceiling = db_to_gain(-4.0f);
  for (int round = 0; round < 3; round++) {
    Buf both = interleave();
    float g = db_to_gain(lufs - integrated_lufs({both, 2}, loop));
    buf_scale(l, g);
    buf_scale(r, g);
    loop_limit(l, r, ceiling);  // a sting ends in silence, so its wrap round changes nothing
  }
  return interleave();
}

// The letter stages' centres: mostly E, a turn to F and A every four bars.
const char *centres_20 = "EEFE" "EFAE" "EAFE" "EFAE" "EFAA";

Piece title_piece() {
  Piece p{84, 12, 0, 500, "EEFE" "AEFE" "EFAE", "s-s-s-s-s-s-", "dddddddddddd", "aaaaaaaaaaaa", {}, {}, 0.8f, 0.88f,
          true};
  p.flute = {{2, calm_a}, {6, calm_b}, {10, "E5:16 | F5:8 B4:8"}};
  return p;
}
Piece battle_early_piece() {
  Piece p{140, 20, 0, 520, centres_20, "iimmmmmfmmmfmmmfbbbf", "rrrrrrrrrrrrrrrrrrrr", "--------ffffffffff--",
          {}, {}, 1.0f, 0.84f, true};
  p.flute = {{2, bold_a}, {6, bold_b}, {10, high_a}, {14, high_b}};
  p.koto_lead = {{18, "E5:16 | B5:12 r:4"}};
  return p;
}
Piece battle_late_piece() {
  Piece p{150, 20, 5, 540, centres_20, "iimmmfmmmfmmmfmmmfbf", "rrrrrrrrrrrrrrrrrrrr", "--ffffffff----ffffff",
          {}, {}, 1.0f, 0.8f, true};
  p.flute = {{2, high_a}, {6, run_a}, {10, high_b}, {14, run_b}};
  p.koto_lead = {{18, "B5:8 A5:8 | E5:12 r:4"}};
  return p;
}
Piece boss_piece() {
  Piece p{175, 24, -2, 560, "EEFE" "EFAE" "EAFE" "EFAA" "AEFE" "EFAE", "hhhfhhhfhhhfhhhfbbbfhhhf",
          "rrrrrrrrrrrrrrrrrrrrrrrr", "ffffffffffff----ffffffff", {}, {}, 1.1f, 0.78f, true};
  p.flute = {{0, run_a}, {4, high_b}, {8, run_b}, {16, bold_b}, {20, turn}};
  p.koto_lead = {{12, high_a}};
  return p;
}
Piece words_piece() {
  Piece p{126, 18, 3, 580, "EE" "EEFE" "EFAE" "EAFE" "EFAE", "iiwwwfwwwfwwwfwwwf", "--rrrrrrrrrrrrrrrr",
          "aa----------------", {}, {}, 0.85f, 0.86f, true};
  p.koto_lead = {{2, bold_a}, {6, calm_b}, {10, high_a}, {14, bold_b}};
  return p;
}
Piece victory_piece() {
  Piece p{140, 2, 0, 600, "EE", "ee", "rd", "-f", {}, {}, 1.0f, 0.86f, false};
  p.flute = {{0, "B4:2 E5:2 F5:2 A5:2 B5:8 | E6:16"}};
  return p;
}
Piece defeat_piece() {
  Piece p{84, 2, 0, 620, "FE", "s-", "dd", "a-", {}, {}, 0.9f, 0.9f, false};
  p.koto_lead = {{0, "C6:4 B5:4 A5:4 F5:4 | E5:16"}};
  return p;
}
}  // namespace

Buf make_title_music() { return to_loudness(render(title_piece()), true, music_lufs); }
Buf make_battle_early_music() { return to_loudness(render(battle_early_piece()), true, music_lufs); }
Buf make_battle_late_music() { return to_loudness(render(battle_late_piece()), true, music_lufs); }
Buf make_boss_music() { return to_loudness(render(boss_piece()), true, music_lufs); }
Buf make_words_music() { return to_loudness(render(words_piece()), true, music_lufs); }
Buf make_victory_sting() { return to_loudness(render(victory_piece()), false, music_lufs); }
Buf make_defeat_sting() { return to_loudness(render(defeat_piece()), false, music_lufs); }
