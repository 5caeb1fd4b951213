// The strict rule: the cost of a miss, and the red flash of the missed key on the practice guide.
#include "typing/strict_rule.h"

#include "assets/assets.h"
#include "assets/data_files.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/difficulty_rules.h"
#include "shared/play_options.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"
#include "typing/typing_stats.h"

int guide_flash[26];

bool strict_rule_holds() { return strict_rule || run_rules().strict; }

static bool strikes_something(int letter) {
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.row == ROW_FRONT && e.state > SLOT_EXPLODING && ring_state[i] == RING_READY &&
        ring_takes_letter(i, letter))
      return true;
  }
  return false;
}

bool strict_blocks_strikes() {
  // Losing only SP, a player who presses the whole row at once still strikes whatever is up. So a
  // press only counts when it is clean: a wrong letter in the same frame spoils the others too.
  for (int l = 0; l < 26; l++)
    if (letter_pressed_now[l] && !strikes_something(l)) return true;
  return false;
}

void punish_misses() {
  for (int& f : guide_flash)
    if (f > 0) f--;
  bool missed = false;
  for (int l = 0; l < 26; l++) {
    if (!letter_pressed_now[l] || letter_struck_now[l]) continue;
    missed = true;
    if (player_sp > 0) player_sp--;
    guide_flash[l] = GUIDE_FLASH_FRAMES;
  }
  if (missed) play_sound(snd_miss, DX_PLAYTYPE_BACK, 1);
}

void reset_strict_rule_state() {
  for (int& f : guide_flash) f = 0;
}
