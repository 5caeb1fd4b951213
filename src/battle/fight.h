// One fight frame: knock-back, special sword and its veil, SP flash, enemy lunges and attacks, victory.
#pragma once

struct HitWobble {
  double phase;
  int active;
  double limit;  // phase at which it ends, fixed when it starts so it always ends at rest
};
extern HitWobble hit_wobbles[5][10];  // knock-back oscillations per slot

extern bool special_active;     // strikes ignore defence
extern double special_timer;    // frames of special sword left
extern int sp_flash_state;      // 2 flashing, 1 a flash has ended, 0 never flashed
extern double sp_flash_phase;   // radians

void fight_step();
void queue_hit_wobble(int slot);
void reset_fight_state();
