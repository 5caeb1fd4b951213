// The battle theme's instruments: taiko strokes, plucked strings and a breathy flute, each rendered as one mono note.
#pragma once
#include "synth.h"

enum DrumKind { drum_don, drum_ka, drum_shime };
Buf render_drum(DrumKind kind, uint64_t seed);

// Karplus-Strong string. ring_s: how long the string is left to sound before it is damped.
// buzz adds the shamisen's bridge rattle; body adds the plectrum's slap on the skin.
Buf render_pluck(float hz, float ring_s, float t60, float brightness, float buzz, float body, uint64_t seed);

// Flute note of dur_s seconds with a pitch scoop at the start and vibrato on long notes.
Buf render_flute(float hz, float dur_s, uint64_t seed);
