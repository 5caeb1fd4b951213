// What every piece of music is built from: the stereo mix with its reverb and echo sends, the note text
// the parts are written in, and the limiter that treats a loop as round.
#pragma once
#include "synth.h"

#include <vector>

struct Mix {
  Buf l, r, send_l, send_r, echo;
};
// Adds a mono note at sample `at`, constant-power panned (pan in [-1, 1]), `send` of it to the reverb.
void place(Mix &m, const Buf &note, long at, float gain, float pan, float send);

// "E5:4 r:2 F#4:2 | ..." : note name with octave (or r for rest) and length in sixteenths; bars are marked by |.
struct Note {
  int step, len;
  float midi;  // < 0 for a rest
};
std::vector<Note> parse(const char *text, int first_step);

// Circular look-ahead limiter: the gain at the loop point is computed as if the piece had just played.
void loop_limit(Buf &l, Buf &r, float ceiling);
