// The five live enemy slots and the spawning of a wave into them.
#pragma once
#include "assets/data_files.h"

extern EnemyRecord enemy_slots[MAX_MEMBERS];  // member i of a wave lives in slot i
extern int enemies_alive;  // members not yet gone
extern int front_count;    // front-row members not yet gone

// Scales a spawn applies to every member's HP and attack interval, each result kept within the range
// the enemy kinds of the data span, a member held down to the top HP attacking sooner by as much (the
// daily training fits its enemies to the player); 1 otherwise.
extern double wave_hp_scale;
extern double wave_interval_scale;

void spawn_wave(int group);
void reset_wave_state();
