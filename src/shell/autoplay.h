// A built-in player for demos, tests and balancing: presses keys for the game at a set rate.
#pragma once
#include <string>

constexpr int AUTOPLAY_EVEN = 0;   // presses at exact intervals
constexpr int AUTOPLAY_HUMAN = 1;  // uneven gaps, slower off the home row, slips on neighbours
constexpr int AUTOPLAY_MASH = 2;   // every key of the stage's pool at once, on the beat
constexpr unsigned AUTOPLAY_SEED = 20240601u;

// The autoplayer's setting and its state from frame to frame.
struct Autoplayer {
  bool on = false;               // an --autoplay setting is in force
  double kps = 0;                // key presses per second
  double accuracy = 1.0;         // share of presses that are a target letter, 0..1
  // The same for each letter asked (weak=... sets some).
  double letter_accuracy[26] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  bool sword = true;             // releases the special sword at 100 SP (off with nosword)
  int style = AUTOPLAY_EVEN;     // AUTOPLAY_EVEN, AUTOPLAY_HUMAN or AUTOPLAY_MASH
  unsigned rng = AUTOPLAY_SEED;  // state of the autoplayer's own random generator
  long frame = 0;                // autoplay_keys calls so far
  double credit = 0;             // presses due; a wait saves up no more than one
  double gap = 0;                // human: frames from the last press to the next
  double waited = 0;             // human: frames since the last press
  int hold_left[256] = {};       // frames each key is still held down by the autoplayer
  bool was_down[256] = {};       // held by the autoplayer in the previous frame
  // Word stages: the letter each front enemy's word goes on with, drawn for its word's serial.
  int word_pick[5] = {-1, -1, -1, -1, -1};
  int word_pick_serial[5] = {};
  // whole: in a word stage, a word is picked and its whole spelling typed at the typist's own rhythm,
  // whatever its ring shows, then the next is picked.
  bool whole = false;
  int whole_slot = -1;         // the enemy whose word is being typed; -1 none picked
  std::string whole_text;      // that word
  std::string whole_spelling;  // the spelling being typed, and how much of it is typed
  size_t whole_at = 0;
};
extern Autoplayer autoplayer;

// Parses "KPS[:ACC[:WORD...]]" (0 < KPS <= 60, 0 <= ACC <= 1; words "nosword", one of "human" or
// "mash", "whole", and "weak=LETTERS:ACC", the accuracy on those letters, once per letter) and turns the
// autoplayer on; false when malformed. reset_autoplay_state turns it off again, so configure after resetting.
bool autoplay_configure(const std::string& setting);
// Seeds the autoplayer's own generator (the game's random_upto is never used by it).
void autoplay_seed(unsigned seed);
// Adds the autoplayer's keys to this frame's snapshot (called by the frame loop before the tracker).
void autoplay_keys(char snapshot[256]);
void reset_autoplay_state();
