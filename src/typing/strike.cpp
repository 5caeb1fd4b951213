// The typing strike: a just-pressed key hits every ready front ring whose target letter it is.
#include "typing/strike.h"

#include "assets/assets.h"
#include "assets/data_files.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "typing/enemy_words.h"
#include "typing/strict_rule.h"
#include "typing/rings.h"
#include "typing/typing_stats.h"

static void strike(int slot, int letter) {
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
  const bool word_done = word_stage_on() && type_enemy_word(slot, letter);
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
  queue_hit_wobble(slot);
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

void check_strikes() {
  tally_frame_start();
  const bool blocked = strict_rule && strict_blocks_strikes();
  // Every slot is judged against the same hold counts, so one press can strike several enemies.
  // The key is the one that types the target letter: its QWERTY place unless the layout is followed.
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.row != ROW_FRONT || e.state <= SLOT_EXPLODING || ring_state[i] != RING_READY) continue;
    const int letter = just_pressed_letter_for(i);
    if (letter < 0 || blocked) continue;
    tally_strike(i, letter);
    strike(i, letter);
  }
  tally_frame_end();
  if (strict_rule) punish_misses();
}
