// The typing strike: a just-pressed key hits every ready front ring whose target letter it is.
#include "typing/strike.h"

#include "assets/assets.h"
#include "assets/data_files.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/difficulty_rules.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "typing/enemy_words.h"
#include "typing/strict_rule.h"
#include "typing/rings.h"
#include "typing/typing_stats.h"

// word_char: in a word stage, the letter or apostrophe typed on the slot's word; 0 in a letter stage.
static void strike(int slot, char word_char) {
  EnemyRecord& e = enemy_slots[slot];
  if (player_sp < player_max_sp) {
    player_sp++;
    if (player_sp % 100 == 0) {
      sp_flash_state = SP_FLASHING;
      play_sound(voices[3], DX_PLAYTYPE_BACK, 1);
    }
  }
  // The motion is drawn before the new letter: the random sequence depends on it.
  request_motion(2 + random_upto(7));
  // A word's last letter is a bonus strike: twice the damage, and a sound of its own.
  const bool word_done = word_char != 0 && type_enemy_word_char(slot, word_char);
  const int times = word_done ? 2 : 1;
  if (word_done) {
    play_sound(snd_word, DX_PLAYTYPE_BACK, 1);
    tally_word();
  }
  // Beyond --classic a strike has its own sound, not the menu's, higher along a streak, and the
  // music gives way under it.
  const bool felt = fight_feel_on();
  const int step = felt ? feel_strike(slot) : 0;
  if (felt) duck_music(45);
  if (special_active) {
    e.hp -= times * player_attack;
    play_sound(felt ? snd_strike_sword : snd_lightning, DX_PLAYTYPE_BACK, 1);
  } else {
    double d = player_attack - e.defence;
    if (d > 0) e.hp -= times * d;
    // A little variation by the streak's count, so repeated strikes are not one sample.
    const int pitch = step < STRIKE_STEPS - 3 ? step : STRIKE_STEPS - 3;
    play_sound(felt ? snd_strike[pitch + feel.streak % 3] : snd_bom003, DX_PLAYTYPE_BACK, 1);
  }
  // The last blow waits for the word's end.
  if (word_char != 0 && !word_done && e.hp <= 0) e.hp = WORD_HELD_HP;
  queue_hit_wobble(slot);
  if (word_char != 0) finish_ring_turn(slot);
  if (!word_stage_on()) ring_letters[slot][ring_refill_position[ring_step[slot]]].letter = random_pool_letter();
  ring_step[slot] = (ring_step[slot] + 1) % 8;
  if (word_stage_on()) fill_word_ring(slot);  // the letters of the spelling being followed
  ring_state[slot] = RING_TURNING;
}

static bool just_pressed(int letter) {
  return letter_key_code[letter] > 0 && key_hold[letter_key_code[letter]] == 1;
}

// The letter that strikes the slot in this frame, -1 none: its ring's target, or in a word stage any
// letter that goes on an accepted spelling of its word (the first in the alphabet, when several do).
static int just_pressed_letter_for(int slot) {
  const int target = ring_target_letter(slot);
  if (just_pressed(target)) return target;
  if (!word_stage_on()) return -1;
  for (int l = 0; l < 26; l++)
    if (just_pressed(l) && enemy_word_accepts(slot, l)) return l;
  return -1;
}

// A word's enemy that can take letters: in the front row, standing, its last blow not yet dealt.
static bool word_enemy_up(int i) {
  const EnemyRecord& e = enemy_slots[i];
  return e.row == ROW_FRONT && e.state > SLOT_EXPLODING && e.hp > 0 && ring_state[i] > RING_NONE &&
         !enemy_words[i].text.empty();
}

// The word a letter begins: of the enemies whose word takes it, the one that attacks soonest (it is
// the one a player means when two words start alike), ties to the lower slot.
static int lock_for(char c) {
  int best = -1;
  for (int i = 0; i < 5; i++) {
    if (!word_enemy_up(i) || !enemy_word_takes(i, c)) continue;
    if (best < 0 || enemy_slots[i].attack_countdown < enemy_slots[best].attack_countdown) best = i;
  }
  return best;
}

// Another enemy's untouched word that the letters typed so far spell too, the new one with them: the
// player meant that one. -1 when none.
static int lock_moved_for(const std::string& letters) {
  for (int i = 0; i < 5; i++) {
    if (i == word_lock || !word_enemy_up(i) || !enemy_words[i].typed.empty()) continue;
    RomajiWord w = enemy_words[i].typing;
    size_t k = 0;
    while (k < letters.size() && !romaji_done(w) && romaji_type(w, letters[k])) k++;
    if (k == letters.size()) return i;
  }
  return -1;
}

// One key of a word stage. A letter that continues no spelling of the word being typed, or begins
// none when no word is, strikes nothing: it is asked against the word's next letter as shown.
// A spoiled key strikes nothing whatever it is. Returns whether the key was a letter that struck nothing.
static bool word_press(const KeyPress& press, bool spoiled) {
  const char c = press_character(press.code, press.shift);
  if (c == 0) return false;
  const int letter = c >= 'a' && c <= 'z' ? c - 'a' : -1;  // the apostrophe is no letter of the figures
  if (word_lock >= 0 && !word_enemy_up(word_lock)) word_lock = -1;
  int slot = spoiled ? -1 : word_lock;
  if (spoiled) {
  } else if (slot >= 0 && !enemy_word_takes(slot, c)) {
    const std::string typed = enemy_words[slot].typed;
    slot = lock_moved_for(typed + c);
    if (slot >= 0) {
      restart_enemy_word(word_lock);
      for (char t : typed) type_enemy_word_char(slot, t);
      word_lock = slot;
    }
  } else if (slot < 0) {
    slot = lock_for(c);
  }
  if (slot < 0) {
    if (letter < 0) return true;
    int targets[5] = {-1, -1, -1, -1, -1};
    for (int i = 0; i < 5; i++) {
      if (!word_enemy_up(i) || (word_lock >= 0 && i != word_lock)) continue;
      const char next = enemy_words[i].typing.shown.empty() ? 0 : enemy_words[i].typing.shown[0];
      if (next >= 'a' && next <= 'z') targets[i] = next - 'a';
    }
    const int meant = word_lock >= 0 ? word_lock : nearest_target_slot(letter, targets);
    tally_word_press(letter, meant, meant < 0 ? -1 : targets[meant], false, meant < 0 ? "" : enemy_word_kana_now(meant));
    return true;
  }
  word_lock = slot;
  if (letter >= 0) tally_word_press(letter, slot, letter, true, enemy_word_kana_now(slot));
  strike(slot, c);
  if (enemy_words[slot].typed.empty()) word_lock = -1;  // finished: its follower is begun, untouched
  return false;
}

// The word stages take every key pressed, in the order typed, however many in one frame, whether
// or not the ring has finished its turn.
static void check_word_strikes() {
  tally_frame_start();
  // On the levels that hold the strict rule, a key that strikes nothing spoils the keys typed after it
  // in the same frame: else a player pressing every key at once would still type every word.
  const bool spoiling = run_rules().strict;
  bool spoiled = false;
  for (const KeyPress& p : key_presses_now) {
    // BACKSPACE lets go: a slip that began another word need not be typed to its end.
    if (p.code == KEY_BACKSPACE && word_lock >= 0) {
      restart_enemy_word(word_lock);
      word_lock = -1;
    }
    if (word_press(p, spoiled) && spoiling) spoiled = true;
  }
  if (strict_rule_holds()) punish_misses();
}

void check_strikes() {
  if (word_stage_on()) {
    check_word_strikes();
    return;
  }
  tally_frame_start();
  const bool blocked = strict_rule_holds() && strict_blocks_strikes();
  // Every slot is judged against the same hold counts, so one press can strike several enemies.
  // The key is the one that types the target letter: its QWERTY place unless the layout is followed.
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.row != ROW_FRONT || e.state <= SLOT_EXPLODING || ring_state[i] != RING_READY) continue;
    const int letter = just_pressed_letter_for(i);
    if (letter < 0 || blocked) continue;
    tally_strike(i, letter);
    strike(i, 0);
  }
  tally_frame_end();
  if (strict_rule_holds()) punish_misses();
}
