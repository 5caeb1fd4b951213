// Counting for typists: presses, strikes, misses, fight time and per-letter figures per wave and run.
#include "typing/typing_stats.h"

#include <algorithm>

#include "combatants/wave.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "typing/rings.h"

TypingTally wave_tally;
TypingTally run_tally;
static long target_shown_at[5] = {-1, -1, -1, -1, -1};  // run_tally frame of each slot's target; -1 none
static long last_press_at = -1;  // run_tally frame of the wave's last letter press; -1 none yet
bool letter_pressed_now[26];
bool letter_struck_now[26];

void start_run_tally() {
  run_tally = TypingTally{};
  start_wave_tally();
}

void start_wave_tally() {
  wave_tally = TypingTally{};
  for (long& t : target_shown_at) t = -1;
  last_press_at = -1;
}

static void add_press(TypingTally& t, int letter, bool missed) {
  t.presses++;
  t.letter_presses[letter]++;
  if (!missed) return;
  t.misses++;
  t.letter_misses[letter]++;
}

void tally_frame_start() {
  const long now = run_tally.fight_frames;
  // A target appears when its ring can be seen in the front row: at the first fight frame, or when
  // a back-row enemy steps forward.
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    const bool shown = e.row == ROW_FRONT && e.state > 0 && ring_state[i] > 0;
    if (!shown) target_shown_at[i] = -1;
    else if (target_shown_at[i] < 0) target_shown_at[i] = now;
  }
  for (int l = 0; l < 26; l++) {
    letter_pressed_now[l] = letter_key_code[l] > 0 && key_hold[letter_key_code[l]] == 1;
    letter_struck_now[l] = false;
  }
  run_tally.fight_frames++;
  wave_tally.fight_frames++;
}

void tally_strike(int slot, int letter) {
  if (slot < 0 || slot >= 5 || letter < 0 || letter >= 26) return;
  const long now = run_tally.fight_frames - 1;
  long since = target_shown_at[slot] < 0 ? now : target_shown_at[slot];
  if (last_press_at > since) since = last_press_at;
  for (TypingTally* t : {&wave_tally, &run_tally}) {
    t->strikes++;
    t->letter_times[letter].push_back((int)(now - since));
  }
  letter_struck_now[letter] = true;
  // The next letter takes the target place as the ring starts to turn.
  target_shown_at[slot] = now;
}

void tally_frame_end() {
  for (int l = 0; l < 26; l++) {
    if (!letter_pressed_now[l]) continue;
    last_press_at = run_tally.fight_frames - 1;
    add_press(wave_tally, l, !letter_struck_now[l]);
    add_press(run_tally, l, !letter_struck_now[l]);
  }
}

double tally_keys_per_second(const TypingTally& t) {
  return t.fight_frames > 0 ? t.presses * 60.0 / t.fight_frames : 0;
}

double tally_accuracy(const TypingTally& t) {
  return t.presses > 0 ? (double)(t.presses - t.misses) / t.presses : 1;
}

double tally_median_frames(const TypingTally& t, int letter) {
  if (letter < 0 || letter >= 26 || t.letter_times[letter].empty()) return -1;
  std::vector<int> v = t.letter_times[letter];
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

int tally_weak_letters(const TypingTally& t, int out[3], bool& misses) {
  misses = t.misses > 0;
  double score[26];
  for (int l = 0; l < 26; l++) score[l] = misses ? t.letter_misses[l] : tally_median_frames(t, l);
  int n = 0;
  bool taken[26] = {};
  while (n < 3) {
    int best = -1;
    // Ties go to the letter earlier in the alphabet, so the panel does not flicker between runs.
    for (int l = 0; l < 26; l++)
      if (!taken[l] && score[l] > 0 && (best < 0 || score[l] > score[best])) best = l;
    if (best < 0) break;
    taken[best] = true;
    out[n++] = best;
  }
  return n;
}

void reset_typing_stats_state() {
  start_run_tally();
  for (int l = 0; l < 26; l++) {
    letter_pressed_now[l] = false;
    letter_struck_now[l] = false;
  }
}
