// Counting for typists: letter presses, enemies struck and misses per wave and per stage run, with each
// letter's presses, misses and times from a target appearing to its strike, and every press of the
// wave as it happened. Counting only watches: nothing in the battle reads it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct TypingTally {
  int presses = 0;        // letter keys that went down in the fight
  int enemies_struck = 0;  // one press can strike several; presses that struck are presses - misses
  int misses = 0;         // letter presses that struck nothing
  long fight_frames = 0;  // fight frames counted
  int words = 0;          // words finished (word stages)
  int letter_presses[26] = {};
  // Misses by the letter that was asked (see TypedPress::asked): the typist's weak letters are the
  // ones they failed to type, not the keys their fingers landed on instead.
  int letter_misses[26] = {};
  int confusions[26][26] = {};  // misses by [asked][pressed]
  // Per strike, frames from the target's appearance, or from the press before when that came later:
  // the time the typist took for this key, not the time spent on other enemies.
  std::vector<int> letter_times[26];
};

// One letter press of the fight, as the profile stores it.
struct TypedPress {
  long frame;   // fight frame of the wave, from 0
  int pressed;  // letter 0..25
  // The letter the press was meant for: the one it struck; for a miss, of the targets ready to be
  // struck, the one whose key lies nearest the pressed key (ties to the lower slot); -1 when none was.
  int asked;
  bool struck;
  // Frames from the asked letter's appearance, or from the previous press when that came later;
  // -1 when there was neither.
  int frames_taken;
  std::string kana;  // in a word stage, the kana the press was meant for; empty otherwise
};
constexpr std::size_t WAVE_PRESSES_MAX = 20000;  // a wave's record stops growing here (a key held by a cat)

extern TypingTally wave_tally;  // the wave being fought, or the last one fought
extern TypingTally run_tally;   // the stage run under way, or the last one
extern std::vector<TypedPress> wave_presses;  // every letter press of that wave, in order
extern bool letter_pressed_now[26];  // letters whose key went down in this fight frame
extern bool letter_struck_now[26];   // letters that struck something in this fight frame

void start_run_tally();   // a stage run begins
void start_wave_tally();  // a wave's fight begins
// The strike calls these once per fight frame, around judging the slots.
void tally_frame_start();
void tally_strike(int slot, int letter);
void tally_frame_end();
// A word stage's press as the strike judged it: the letter (0..25), the slot it struck or was meant for
// (-1 none), the letter asked, whether it struck, and the kana it was meant for. Between
// tally_frame_start and punish_misses, instead of tally_strike and tally_frame_end.
void tally_word_press(int letter, int slot, int asked, bool struck, const std::string& kana);
// Of the targets given per slot (-1 none), the slot whose letter's key is nearest the pressed letter's
// (ties to the lower slot); -1 when none is given.
int nearest_target_slot(int pressed, const int targets[5]);
void tally_word();  // a word finished, in the wave's and the run's counts

double tally_keys_per_second(const TypingTally& t);  // presses over fight time; 0 before any
// Presses that struck over fight time: the typist's speed, which mashing cannot raise. 0 before any.
double tally_speed(const TypingTally& t);
double tally_words_per_minute(const TypingTally& t);  // words finished over fight time; 0 before any
double tally_accuracy(const TypingTally& t);         // share of presses that struck, 0..1; 1 with none
// Median frames from appearance to strike for the letter, -1 when it was never struck.
double tally_median_frames(const TypingTally& t, int letter);
// Up to three letters to practise: most misses first; when nothing was missed, the slowest. Returns
// how many were written; `misses` says which kind they are.
int tally_weak_letters(const TypingTally& t, int out[3], bool& misses);
// Up to `max` confusions, most frequent first (ties by asked, then pressed letter), a miss of the
// asked letter itself (the strict rule held it back) being none: pairs asked, pressed into `out`.
int tally_top_confusions(const TypingTally& t, int out[][2], int max);
void reset_typing_stats_state();
