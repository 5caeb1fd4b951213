// A built-in player for demos, tests and balancing: types ring targets at a set rate, releases
// the special sword and confirms the battle's menus, all by adding keys to the frame's snapshot.
// The even beat presses at exact intervals (tests rely on it); the human typist varies its gaps and
// slips on neighbouring keys; the masher presses every key of the stage's pool at once.
#include "shell/autoplay.h"

#include <cstdlib>
#include <string>

#include "assets/data_files.h"
#include "combatants/fighter.h"
#include "battle/battle_flow.h"
#include "combatants/wave.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shell/autoplay_human.h"
#include "shell/shell.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"
#include "typing/romaji.h"

constexpr int AUTOPLAY_HOLD = 4;  // frames a key stays down, like a person's press

Autoplayer autoplayer;

static unsigned next_random() {
  // xorshift32: small, fast, and independent of the platform's generator.
  unsigned x = autoplayer.rng;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  autoplayer.rng = x;
  return x;
}

// Uniform in (0, 1]: never 0, so a logarithm of it is always finite.
static double next_unit() { return (next_random() % 1000000u + 1) / 1000000.0; }

void autoplay_seed(unsigned seed) { autoplayer.rng = seed != 0 ? seed : AUTOPLAY_SEED; }

static bool parse_number(const std::string& text, double& out) {
  if (!option_number_text(text.c_str(), true)) return false;
  out = parse_real(text.c_str());  // strtod's value for the grammar option_number_text admits
  return true;
}

// "weak=LETTERS" and its accuracy: each letter A..Z (either case) once over the whole setting.
static bool parse_weak(const std::string& word, const std::string& number, double accuracy[26], bool seen[26]) {
  double acc = 0;
  if (word.size() <= 5 || !parse_number(number, acc) || !(acc >= 0) || acc > 1) return false;
  for (size_t i = 5; i < word.size(); i++) {
    const char c = word[i];
    const int l = c >= 'A' && c <= 'Z' ? c - 'A' : (c >= 'a' && c <= 'z' ? c - 'a' : -1);
    if (l < 0 || seen[l]) return false;
    seen[l] = true;
    accuracy[l] = acc;
  }
  return true;
}

constexpr int AUTOPLAY_PARTS_MAX = 16;

bool autoplay_configure(const std::string& setting) {
  std::string parts[AUTOPLAY_PARTS_MAX];
  int count = 0;
  size_t start = 0;
  while (true) {
    if (count == AUTOPLAY_PARTS_MAX) return false;
    size_t colon = setting.find(':', start);
    parts[count++] = setting.substr(start, colon == std::string::npos ? std::string::npos
                                                                      : colon - start);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  double kps = 0;
  double accuracy = 1.0;
  if (!parse_number(parts[0], kps) || !(kps > 0) || kps > 60) return false;
  if (count >= 2 && (!parse_number(parts[1], accuracy) || !(accuracy >= 0) || accuracy > 1))
    return false;
  bool sword = true;
  bool whole = false;
  int style = AUTOPLAY_EVEN;
  double letter_accuracy[26];
  bool weak_seen[26] = {};
  for (double& a : letter_accuracy) a = accuracy;
  for (int i = 2; i < count; i++) {
    if (parts[i] == "nosword" && sword) sword = false;
    else if (parts[i] == "human" && style == AUTOPLAY_EVEN) style = AUTOPLAY_HUMAN;
    else if (parts[i] == "mash" && style == AUTOPLAY_EVEN) style = AUTOPLAY_MASH;
    else if (parts[i] == "whole" && !whole) whole = true;
    else if (parts[i].rfind("weak=", 0) == 0 && i + 1 < count &&
             parse_weak(parts[i], parts[i + 1], letter_accuracy, weak_seen))
      i++;
    else return false;
  }
  autoplayer.on = true;
  autoplayer.kps = kps;
  autoplayer.accuracy = accuracy;
  autoplayer.sword = sword;
  autoplayer.whole = whole;
  autoplayer.style = style;
  autoplayer.gap = 60 / kps;
  for (int l = 0; l < 26; l++) autoplayer.letter_accuracy[l] = letter_accuracy[l];
  return true;
}

static int hold_frames() {
  // At high rates a key is let go sooner, so the same letter can come round again.
  const double gap = 60 / autoplayer.kps - 1;  // huge for a tiny rate: compared before any cast
  return gap < 1 ? 1 : (gap > AUTOPLAY_HOLD ? AUTOPLAY_HOLD : (int)gap);
}

// A press needs the key to have been up for at least one frame since the last press.
static bool can_press(int code) {
  return code > 0 && autoplayer.hold_left[code] == 0 && !autoplayer.was_down[code];
}

static void press(int code) {
  autoplayer.hold_left[code] = hold_frames();
  autoplayer.credit -= 1;
}

static bool is_front_target(int letter) {
  for (int i = 0; i < 5; i++) {
    if (enemy_slots[i].row == ROW_FRONT && enemy_slots[i].state > SLOT_EXPLODING &&
        ring_state[i] > RING_NONE && ring_takes_letter(i, letter))
      return true;
  }
  return false;
}

// In a word stage, the letter the typist goes on with: one of those the word accepts next, drawn
// once for each letter of the word, so each word is typed in a random accepted spelling.
static int word_letter(int slot) {
  const EnemyWord& w = enemy_words[slot];
  if (autoplayer.word_pick[slot] < 0 || autoplayer.word_pick_serial[slot] != w.serial) {
    std::string next;
    for (char c : romaji_next_letters(w.typing))
      if (c >= 'a' && c <= 'z') next += c;  // the apostrophe has no key here
    autoplayer.word_pick[slot] = next.empty() ? ring_target_letter(slot) : next[next_random() % next.size()] - 'a';
    autoplayer.word_pick_serial[slot] = w.serial;
  }
  return autoplayer.word_pick[slot];
}

static bool word_enemy_up(int i) {
  const EnemyRecord& e = enemy_slots[i];
  return e.row == ROW_FRONT && e.state > SLOT_EXPLODING && e.hp > 0 && ring_state[i] > RING_NONE &&
         !enemy_words[i].text.empty();
}

// The rest of a spelling of the slot's word from what is typed of it, a letter the word takes drawn
// at each step, so that ti comes as often as chi.
static void plan_whole_word(int slot) {
  const EnemyWord& w = enemy_words[slot];
  RomajiWord r = w.typing;
  std::string spelling = w.typed;
  while (!romaji_done(r) && spelling.size() < 200) {
    std::string next;
    for (char c : romaji_next_letters(r))
      if (c >= 'a' && c <= 'z') next += c;
    if (next.empty()) break;
    const char c = next[next_random() % next.size()];
    romaji_type(r, c);
    spelling += c;
  }
  autoplayer.whole_slot = slot;
  autoplayer.whole_text = w.text;
  autoplayer.whole_spelling = spelling;
  autoplayer.whole_at = w.typed.size();
}

// The letter the whole-word typist types next, -1 when no word is up. It picks the enemy that attacks
// soonest; where the game holds another word (a slip began it) or took another spelling, it goes on
// from what the screen shows, as a person would.
static int whole_letter() {
  Autoplayer& a = autoplayer;
  if (word_lock >= 0 && word_lock != a.whole_slot) plan_whole_word(word_lock);
  if (a.whole_slot >= 0) {
    const EnemyWord& w = enemy_words[a.whole_slot];
    if (!word_enemy_up(a.whole_slot) || w.text != a.whole_text || (w.typed.empty() && a.whole_at > 0))
      a.whole_slot = -1;
    else if (w.typed != a.whole_spelling.substr(0, a.whole_at))
      plan_whole_word(a.whole_slot);
  }
  if (a.whole_slot < 0) {
    int best = -1;
    for (int i = 0; i < 5; i++)
      if (word_enemy_up(i) && enemy_words[i].typed.empty() &&
          (best < 0 || enemy_slots[i].attack_countdown < enemy_slots[best].attack_countdown))
        best = i;
    if (best < 0) return -1;
    plan_whole_word(best);
  }
  if (a.whole_at >= a.whole_spelling.size()) return -1;
  return a.whole_spelling[a.whole_at] - 'a';
}

// The whole-word typist's press went down: the right key moves it on, a slip does not.
static void whole_pressed(int code, int letter) {
  if (letter >= 0 && autoplayer.whole && word_stage_on() && code == letter_key_code[letter]) autoplayer.whole_at++;
}

// The target letter of a ready front enemy whose key can go down now, preferring enemies that still
// have HP; -1 if none.
static int pick_target_letter() {
  if (autoplayer.whole && word_stage_on()) {
    const int letter = whole_letter();
    return letter >= 0 && can_press(letter_key_code[letter]) ? letter : -1;
  }
  int fallback = -1;
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.row != ROW_FRONT || e.state <= SLOT_EXPLODING || ring_state[i] != RING_READY) continue;
    const int letter = word_stage_on() ? word_letter(i) : ring_target_letter(i);
    if (!can_press(letter_key_code[letter])) continue;
    if (e.hp > 0) return letter;
    if (fallback < 0) fallback = letter;
  }
  // A word's typist leaves a beaten enemy alone: it may fall before the key goes down.
  return word_stage_on() ? -1 : fallback;
}

static int pick_wrong_key() {
  int choices[26];
  int n = 0;
  for (int l = 0; l < 26; l++) {
    int code = letter_key_code[l];
    if (!is_front_target(l) && can_press(code)) choices[n++] = code;
  }
  return n > 0 ? choices[next_random() % n] : -1;
}

static bool sword_due() { return autoplayer.sword && player_sp >= 100 && can_press(KEY_SPACE); }

static void fight_press() {
  if (sword_due()) {
    press(KEY_SPACE);
    return;
  }
  const int letter = pick_target_letter();
  if (letter < 0) return;  // nothing to type yet: wait, as a person would
  int code = letter_key_code[letter];
  bool correct = (next_random() % 1000000u) < (unsigned)(autoplayer.letter_accuracy[letter] * 1000000.0);
  if (!correct) {
    int wrong = pick_wrong_key();
    if (wrong >= 0) code = wrong;
  }
  press(code);
  whole_pressed(code, letter);
}

// Every key of the stage's pool at once: it strikes whatever is up and costs nothing, unless strict.
static void mash_press() {
  if (sword_due()) press(KEY_SPACE);
  const int* pool = nullptr;
  int size = 0;
  stage_pool(pool, size);
  bool pressed = false;
  for (int i = 0; i < size; i++) {
    const int code = letter_key_code[pool[i]];
    if (!can_press(code)) continue;
    press(code);
    pressed = true;
  }
  if (pressed) autoplayer.credit = 0;  // one beat, however many keys
}

// The menus' key: SPACE to start a fight or leave a victory or defeat, UP back to "戦闘開始". A lost
// run is over for the autoplayer: it goes down to the title rather than retrying the wave.
static int menu_key() {
  switch (battle_phase) {
    case PHASE_PREBATTLE: return prebattle_cursor == 0 ? KEY_SPACE : KEY_UP;
    case PHASE_VICTORY: return KEY_SPACE;
    case PHASE_DEFEAT: return classic_screens || defeat_cursor == 1 ? KEY_SPACE : KEY_DOWN;
    default: return -1;
  }
}

static void choose_press() {
  if (scene != SCENE_BATTLE) return;  // the title is left to the key script
  if (battle_phase == PHASE_FIGHT) {
    if (autoplayer.style == AUTOPLAY_MASH) mash_press();
    else fight_press();
    return;
  }
  const int code = menu_key();
  if (can_press(code)) press(code);
}

// The human typist: a key goes down once its gap, stretched for keys off the home row, has passed;
// a slip lands on a neighbouring key more often than not. Each press draws the next gap.
static void human_step() {
  if (scene != SCENE_BATTLE) return;
  autoplayer.waited += 1;
  int code = -1;
  int letter = -1;
  if (battle_phase != PHASE_FIGHT) {
    code = menu_key();
  } else if (sword_due()) {
    code = KEY_SPACE;
  } else {
    letter = pick_target_letter();
    if (letter >= 0) code = letter_key_code[letter];
  }
  if (code < 0 || !can_press(code)) return;
  const double cost = letter >= 0 ? human_row_cost(letter) : 1.0;
  if (autoplayer.waited < autoplayer.gap * cost) return;
  if (letter >= 0 && next_unit() > autoplayer.letter_accuracy[letter]) {
    const double u = next_unit();
    const int slip = letter_key_code[human_slip_letter(letter, u, next_random())];
    if (can_press(slip)) code = slip;
  }
  press(code);
  whole_pressed(code, letter);
  autoplayer.waited = 0;
  autoplayer.gap = human_gap_frames(autoplayer.kps, next_unit(), next_unit());
}

static void even_step() {
  const double per_frame = autoplayer.kps / 60.0;
  autoplayer.credit += per_frame;
  // Rounding can leave the sum a hair below a whole press; presses stay evenly spaced.
  if (autoplayer.credit >= 1 - 1e-9) {
    choose_press();
    // Nothing to press yet: stay due, but save up no burst for later.
    if (autoplayer.credit >= 1 - 1e-9) autoplayer.credit = 1 - per_frame;
  }
}

void autoplay_keys(char snapshot[256]) {
  if (!autoplayer.on) return;
  if (autoplayer.style == AUTOPLAY_HUMAN) human_step();
  else even_step();
  for (int c = 0; c < 256; c++) {
    autoplayer.was_down[c] = autoplayer.hold_left[c] > 0;
    if (autoplayer.was_down[c]) {
      snapshot[c] = 1;
      autoplayer.hold_left[c]--;
    }
  }
  autoplayer.frame++;
}

void reset_autoplay_state() { autoplayer = Autoplayer{}; }
