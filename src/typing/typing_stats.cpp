// Counting for typists: presses, enemies struck, misses, fight time and per-letter figures per wave and run.
#include "typing/typing_stats.h"

#include <algorithm>

#include "combatants/wave.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"

TypingTally wave_tally;
TypingTally run_tally;
std::vector<TypedPress> wave_presses;
static long target_shown_at[5] = {-1, -1, -1, -1, -1};  // run_tally frame of each slot's target; -1 none
static long last_press_at = -1;  // run_tally frame of the wave's last letter press; -1 none yet
bool letter_pressed_now[26];
bool letter_struck_now[26];
static int ready_target_now[5] = {-1, -1, -1, -1, -1};  // letter each slot can be struck with now; -1 none

static int struck_after_now[26];  // frames taken by this frame's strike of each letter
static std::string struck_kana_now[26];  // the kana this frame's strike of each letter was typing

void start_run_tally() {
  run_tally = TypingTally{};
  start_wave_tally();
}

void start_wave_tally() {
  wave_tally = TypingTally{};
  wave_presses.clear();
  for (long& t : target_shown_at) t = -1;
  last_press_at = -1;
}

static void add_press(TypingTally& t, const TypedPress& p) {
  t.presses++;
  t.letter_presses[p.pressed]++;
  if (p.struck) return;
  t.misses++;
  if (p.asked < 0) return;
  t.letter_misses[p.asked]++;
  t.confusions[p.asked][p.pressed]++;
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
    // The same test as the strike's, before any strike of this frame turns a ring.
    const bool ready = e.row == ROW_FRONT && e.state > SLOT_EXPLODING && ring_state[i] == RING_READY;
    ready_target_now[i] = ready ? ring_target_letter(i) : -1;
  }
  // A word stage's presses are told one by one (tally_word_press), in the order typed.
  const bool words = word_stage_on();
  for (int l = 0; l < 26; l++) {
    letter_pressed_now[l] = !words && letter_key_code[l] > 0 && key_hold[letter_key_code[l]] == 1;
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
    t->enemies_struck++;
    t->letter_times[letter].push_back((int)(now - since));
  }
  if (!letter_struck_now[letter]) {
    struck_after_now[letter] = (int)(now - since);
    struck_kana_now[letter] = enemy_word_kana_now(slot);
  }
  letter_struck_now[letter] = true;
  // The next letter takes the target place as the ring starts to turn.
  target_shown_at[slot] = now;
}

int nearest_target_slot(int pressed, const int targets[5]) {
  double px = 0, py = 0;
  const bool placed = letter_key_centre(pressed, px, py);
  int best = -1;
  double best_d = 0;
  for (int i = 0; i < 5; i++) {
    const int t = targets[i];
    if (t < 0) continue;
    double tx = 0, ty = 0;
    double d = 1e9;  // a letter no key types is as far as can be
    if (placed && letter_key_centre(t, tx, ty)) d = (tx - px) * (tx - px) + (ty - py) * (ty - py);
    if (best < 0 || d < best_d) best = i, best_d = d;
  }
  return best;
}

// The ready target whose key is nearest the pressed one; -1 when no target was ready.
static int nearest_ready_slot(int pressed) { return nearest_target_slot(pressed, ready_target_now); }

void tally_word_press(int letter, int slot, int asked, bool struck, const std::string& kana) {
  if (letter < 0 || letter >= 26 || slot >= 5) return;
  const long now = run_tally.fight_frames - 1;
  long since = slot < 0 ? -1 : target_shown_at[slot];
  if (struck && since < 0) since = now;
  if (last_press_at > since) since = last_press_at;
  const TypedPress p{wave_tally.fight_frames - 1, letter, asked, struck, since < 0 ? -1 : (int)(now - since), kana};
  if (struck) {
    for (TypingTally* t : {&wave_tally, &run_tally}) {
      t->enemies_struck++;
      t->letter_times[letter].push_back(p.frames_taken);
    }
    target_shown_at[slot] = now;
    letter_struck_now[letter] = true;
  }
  letter_pressed_now[letter] = true;
  last_press_at = now;
  add_press(wave_tally, p);
  add_press(run_tally, p);
  if (wave_presses.size() < WAVE_PRESSES_MAX) wave_presses.push_back(p);
}

void tally_frame_end() {
  const long now = run_tally.fight_frames - 1;
  const long previous_press = last_press_at;
  for (int l = 0; l < 26; l++) {
    if (!letter_pressed_now[l]) continue;
    last_press_at = now;
    TypedPress p{wave_tally.fight_frames - 1, l, l, letter_struck_now[l], 0, {}};
    if (p.struck) {
      p.frames_taken = struck_after_now[l];
      p.kana = struck_kana_now[l];
    } else {
      const int slot = nearest_ready_slot(l);
      p.asked = slot < 0 ? -1 : ready_target_now[slot];
      if (slot >= 0) p.kana = enemy_word_kana_now(slot);
      long since = slot < 0 ? -1 : target_shown_at[slot];
      if (previous_press > since) since = previous_press;
      p.frames_taken = since < 0 ? -1 : (int)(now - since);
    }
    add_press(wave_tally, p);
    add_press(run_tally, p);
    if (wave_presses.size() < WAVE_PRESSES_MAX) wave_presses.push_back(p);
  }
}

double tally_keys_per_second(const TypingTally& t) {
  return t.fight_frames > 0 ? t.presses * 60.0 / t.fight_frames : 0;
}

void tally_word() {
  wave_tally.words++;
  run_tally.words++;
}

double tally_words_per_minute(const TypingTally& t) {
  return t.fight_frames > 0 ? t.words * 3600.0 / t.fight_frames : 0;
}

double tally_speed(const TypingTally& t) {
  return t.fight_frames > 0 ? (t.presses - t.misses) * 60.0 / t.fight_frames : 0;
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
  misses = false;
  for (int l = 0; l < 26; l++) misses = misses || t.letter_misses[l] > 0;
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

int tally_top_confusions(const TypingTally& t, int out[][2], int max) {
  int n = 0;
  bool taken[26][26] = {};
  while (n < max) {
    int ba = -1, bp = -1;
    for (int a = 0; a < 26; a++)
      for (int p = 0; p < 26; p++)
        if (a != p && !taken[a][p] && t.confusions[a][p] > 0 &&
            (ba < 0 || t.confusions[a][p] > t.confusions[ba][bp]))
          ba = a, bp = p;
    if (ba < 0) break;
    taken[ba][bp] = true;
    out[n][0] = ba;
    out[n][1] = bp;
    n++;
  }
  return n;
}

void reset_typing_stats_state() {
  start_run_tally();
  for (int l = 0; l < 26; l++) {
    letter_pressed_now[l] = false;
    letter_struck_now[l] = false;
    struck_after_now[l] = 0;
    struck_kana_now[l].clear();
  }
  for (int& t : ready_target_now) t = -1;
}
