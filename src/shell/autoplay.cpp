// A built-in player for demos, tests and balancing: types ring targets at a set rate, releases
// the special sword and confirms the battle's menus, all by adding keys to the frame's snapshot.
#include "shell/autoplay.h"

#include <cstdlib>

#include "assets/data_files.h"
#include "battle/battle_flow.h"
#include "combatants/wave.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"
#include "typing/rings.h"
#include "typing/strike.h"

constexpr unsigned AUTOPLAY_SEED = 20240601u;
constexpr int AUTOPLAY_HOLD = 4;  // frames a key stays down, like a person's press

bool autoplay_on = false;
double autoplay_kps = 0;
double autoplay_accuracy = 1.0;
bool autoplay_sword = true;
unsigned autoplay_rng = AUTOPLAY_SEED;
long autoplay_frame = 0;
double autoplay_credit = 0;
int autoplay_hold_left[256];
bool autoplay_was_down[256];

static unsigned next_random() {
  // xorshift32: small, fast, and independent of the platform's generator.
  unsigned x = autoplay_rng;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  autoplay_rng = x;
  return x;
}

void autoplay_seed(unsigned seed) { autoplay_rng = seed != 0 ? seed : AUTOPLAY_SEED; }

static bool parse_number(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool autoplay_configure(const std::string& setting) {
  std::string parts[3];
  int count = 0;
  size_t start = 0;
  while (true) {
    if (count == 3) return false;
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
  if (count == 3 && parts[2] != "nosword") return false;
  autoplay_on = true;
  autoplay_kps = kps;
  autoplay_accuracy = accuracy;
  autoplay_sword = count < 3;
  return true;
}

static int hold_frames() {
  // At high rates a key is let go sooner, so the same letter can come round again.
  int gap = (int)(60 / autoplay_kps) - 1;
  return gap < 1 ? 1 : (gap > AUTOPLAY_HOLD ? AUTOPLAY_HOLD : gap);
}

// A press needs the key to have been up for at least one frame since the last press.
static bool can_press(int code) {
  return autoplay_hold_left[code] == 0 && !autoplay_was_down[code];
}

static void press(int code) {
  autoplay_hold_left[code] = hold_frames();
  autoplay_credit -= 1;
}

static bool is_front_target(int letter) {
  for (int i = 0; i < 5; i++) {
    if (enemy_slots[i].row == ROW_FRONT && enemy_slots[i].state > SLOT_EXPLODING &&
        ring_state[i] > RING_NONE && ring_target_letter(i) == letter)
      return true;
  }
  return false;
}

// The target key of a ready front enemy, preferring enemies that still have HP; -1 if none.
static int pick_target_key() {
  int fallback = -1;
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.row != ROW_FRONT || e.state <= SLOT_EXPLODING || ring_state[i] != RING_READY) continue;
    int code = letter_key_table[ring_target_letter(i)].key_code;
    if (!can_press(code)) continue;
    if (e.hp > 0) return code;
    if (fallback < 0) fallback = code;
  }
  return fallback;
}

static int pick_wrong_key() {
  int choices[26];
  int n = 0;
  for (int l = 0; l < 26; l++) {
    int code = letter_key_table[l].key_code;
    if (!is_front_target(l) && can_press(code)) choices[n++] = code;
  }
  return n > 0 ? choices[next_random() % n] : -1;
}

static void fight_press() {
  if (autoplay_sword && player_sp >= 100 && can_press(KEY_SPACE)) {
    press(KEY_SPACE);
    return;
  }
  int code = pick_target_key();
  if (code < 0) return;  // nothing to type yet: wait, as a person would
  bool correct = (next_random() % 1000000u) < (unsigned)(autoplay_accuracy * 1000000.0);
  if (!correct) {
    int wrong = pick_wrong_key();
    if (wrong >= 0) code = wrong;
  }
  press(code);
}

static void choose_press() {
  if (scene != SCENE_BATTLE) return;  // the title is left to the key script
  switch (battle_phase) {
    case PHASE_PREBATTLE:
      if (prebattle_cursor == 0) {
        if (can_press(KEY_SPACE)) press(KEY_SPACE);
      } else if (can_press(KEY_UP)) {
        press(KEY_UP);
      }
      break;
    case PHASE_FIGHT:
      fight_press();
      break;
    case PHASE_VICTORY:
    case PHASE_DEFEAT:
      if (can_press(KEY_SPACE)) press(KEY_SPACE);
      break;
    default:
      break;
  }
}

void autoplay_keys(char snapshot[256]) {
  if (!autoplay_on) return;
  const double per_frame = autoplay_kps / 60.0;
  autoplay_credit += per_frame;
  // Rounding can leave the sum a hair below a whole press; presses stay evenly spaced.
  if (autoplay_credit >= 1 - 1e-9) {
    choose_press();
    // Nothing to press yet: stay due, but save up no burst for later.
    if (autoplay_credit >= 1 - 1e-9) autoplay_credit = 1 - per_frame;
  }
  for (int c = 0; c < 256; c++) {
    autoplay_was_down[c] = autoplay_hold_left[c] > 0;
    if (autoplay_was_down[c]) {
      snapshot[c] = 1;
      autoplay_hold_left[c]--;
    }
  }
  autoplay_frame++;
}

void reset_autoplay_state() {
  autoplay_on = false;
  autoplay_kps = 0;
  autoplay_accuracy = 1.0;
  autoplay_sword = true;
  autoplay_rng = AUTOPLAY_SEED;
  autoplay_frame = 0;
  autoplay_credit = 0;
  for (int c = 0; c < 256; c++) {
    autoplay_hold_left[c] = 0;
    autoplay_was_down[c] = false;
  }
}
