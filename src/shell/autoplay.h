// A built-in player for demos, tests and balancing: presses keys for the game at a set rate.
#pragma once
#include <string>

extern bool autoplay_on;               // an --autoplay setting is in force
extern double autoplay_kps;            // key presses per second
extern double autoplay_accuracy;       // share of presses that are a target letter, 0..1
extern double autoplay_letter_accuracy[26];  // the same for each letter asked (weak=... sets some)
extern bool autoplay_sword;            // releases the special sword at 100 SP (off with nosword)
constexpr int AUTOPLAY_EVEN = 0;   // presses at exact intervals
constexpr int AUTOPLAY_HUMAN = 1;  // uneven gaps, slower off the home row, slips on neighbours
constexpr int AUTOPLAY_MASH = 2;   // every key of the stage's pool at once, on the beat
extern int autoplay_style;             // AUTOPLAY_EVEN, AUTOPLAY_HUMAN or AUTOPLAY_MASH
extern unsigned autoplay_rng;          // state of the autoplayer's own random generator
extern long autoplay_frame;            // autoplay_keys calls so far
extern double autoplay_credit;         // presses due; a wait saves up no more than one
extern double autoplay_gap;            // human: frames from the last press to the next
extern double autoplay_waited;         // human: frames since the last press
extern int autoplay_hold_left[256];    // frames each key is still held down by the autoplayer
extern bool autoplay_was_down[256];    // held by the autoplayer in the previous frame

// Parses "KPS[:ACC[:WORD...]]" (0 < KPS <= 60, 0 <= ACC <= 1; words "nosword", one of "human" or
// "mash", and "weak=LETTERS:ACC", the accuracy on those letters, once per letter) and turns the
// autoplayer on; false when malformed. reset_autoplay_state turns it off again, so configure after resetting.
bool autoplay_configure(const std::string& setting);
// Seeds the autoplayer's own generator (the game's random_upto is never used by it).
void autoplay_seed(unsigned seed);
// Adds the autoplayer's keys to this frame's snapshot (called by the frame loop before the tracker).
void autoplay_keys(char snapshot[256]);
void reset_autoplay_state();
