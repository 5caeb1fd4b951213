// How enemies take a strike, and the SP flash.
#include "combatants/hit_reaction.h"

#include "assets/data_files.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"

// Where a shake ends: two swings, three under the sword.
static constexpr double FOUR_PI = 12.566370614359172;
static constexpr double SIX_PI = 18.84955592153876;

HitWobble hit_wobbles[5][10];
int sp_flash_state = SP_NEVER_FLASHED;
double sp_flash_phase = 0;

void queue_hit_wobble(int slot) {
  if (slot < 0 || slot >= MAX_MEMBERS) return;
  // Every idle shake starts, not just one: a first strike sets all ten going in step.
  for (HitWobble& w : hit_wobbles[slot]) {
    if (w.active != 0) continue;
    w.active = 1;
    w.phase = 0;
    // Judging the end by the sword at each step left an enemy displaced when the sword ran out
    // mid-shake.
    w.limit = special_active ? SIX_PI : FOUR_PI;
    enemy_slots[slot].state = SLOT_STRUCK;
  }
}

void reset_hit_reaction_state() {
  for (auto& row : hit_wobbles)
    for (HitWobble& w : row) w = HitWobble{0, 0, 0};
  sp_flash_state = SP_NEVER_FLASHED;
  sp_flash_phase = 0;
}
