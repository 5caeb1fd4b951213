// How enemies take a strike (the knock-back shakes) and the SP flash; set by the typing strike, stepped
// by the fight.
#pragma once

struct HitWobble {
  double phase;
  int active;
  double limit;  // phase at which it ends, fixed when it starts so it always ends at rest
};
extern HitWobble hit_wobbles[5][10];  // knock-back oscillations per slot

extern int sp_flash_state;      // SP_FLASHING, SP_FLASH_ENDED or SP_NEVER_FLASHED
extern double sp_flash_phase;   // radians

constexpr int SP_NEVER_FLASHED = 0;
constexpr int SP_FLASH_ENDED = 1;
constexpr int SP_FLASHING = 2;

// Starts the knock-back of a struck enemy and marks it struck.
void queue_hit_wobble(int slot);
void reset_hit_reaction_state();
