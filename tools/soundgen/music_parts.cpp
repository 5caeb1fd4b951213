// What every piece of music is built from: the stereo mix, the note text and the loop's limiter.
#include "music_parts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

void place(Mix &m, const Buf &note, long at, float gain, float pan, float send) {
  // Constant-power pan, pan in [-1, 1].
  float gl = gain * std::cos((pan + 1) * pi_f / 4), gr = gain * std::sin((pan + 1) * pi_f / 4);
  for (size_t i = 0; i < note.size(); i++) {
    long j = at + (long)i;
    if (j < 0 || j >= (long)m.l.size()) continue;
    m.l[j] += note[i] * gl;
    m.r[j] += note[i] * gr;
    m.send_l[j] += note[i] * gl * send;
    m.send_r[j] += note[i] * gr * send;
  }
}

std::vector<Note> parse(const char *text, int first_step) {
  std::vector<Note> notes;
  int step = first_step, bar_start = first_step;
  const char *p = text;
  while (*p) {
    if (std::isspace((unsigned char)*p)) {
      p++;
      continue;
    }
    if (*p == '|') {
      if (step - bar_start != 16) std::fprintf(stderr, "soundgen: bar of %d steps in \"%s\"\n", step - bar_start, text);
      bar_start = step;
      p++;
      continue;
    }
    float midi = -1;
    if (*p == 'r') {
      p++;
    } else {
      static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
      int n = semis[*p - 'A'];
      p++;
      if (*p == '#') n++, p++;
      if (*p == 'b') n--, p++;
      int octave = *p++ - '0';
      midi = (float)(12 * (octave + 1) + n);
    }
    int len = 0;
    if (*p == ':') p++;
    while (std::isdigit((unsigned char)*p)) len = len * 10 + (*p++ - '0');
    notes.push_back(Note{step, len, midi});
    step += len;
  }
  return notes;
}

// Circular look-ahead limiter: the gain at the loop point is computed as if the piece had just played.
void loop_limit(Buf &l, Buf &r, float ceiling) {
  const int n = (int)l.size(), w = 64;
  const float release = std::exp(-1.0f / (0.08f * sample_rate));
  std::vector<float> want(n), held(n), smooth(n);
  for (int i = 0; i < n; i++) {
    float p = std::max(std::fabs(l[i]), std::fabs(r[i]));
    want[i] = p > ceiling ? ceiling / p : 1.0f;
  }
  for (int i = 0; i < n; i++) {
    float m = 1.0f;
    for (int k = 0; k < w; k++) m = std::min(m, want[(i + k) % n]);
    held[i] = m;
  }
  float g = 1.0f;
  for (int pass = 0; pass < 2; pass++)  // the first pass only settles the release state at the loop point
    for (int i = 0; i < n; i++) {
      g = std::min(held[i], 1.0f - (1.0f - g) * release);
      held[i] = g;
    }
  double sum = 0;
  for (int k = 0; k < w; k++) sum += held[(n - k) % n];
  for (int i = 0; i < n; i++) {
    sum += held[i] - held[(i - w + n) % n];
    smooth[i] = (float)(sum / w);
  }
  for (int i = 0; i < n; i++) {
    l[i] *= smooth[i];
    r[i] *= smooth[i];
  }
}
