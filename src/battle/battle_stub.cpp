// Battle globals and routines (stub until the battle lands).
#include "battle/battle_flow.h"
#include "battle/enemies.h"
#include "battle/fight.h"
#include "battle/fighter.h"
#include "battle/wave.h"

// Gives the battle's globals their starting values and its routines empty bodies, so that callers
// can link against them. Calling battle_step draws nothing and leaves battle_phase as it was.
int stage = 1;
int battle_phase = 1;
int waves_won = 0;
int group_index = 0;
int prebattle_cursor = 0;
// Every entry is a null pointer, so there is no label text to draw or measure here.
const char* const prebattle_items[2][2] = {};
void battle_step() {}
void intro_step() {}
void prebattle_step() {}
void victory_step() {}
void defeat_step() {}
void reset_battle_flow_state() {}

EnemyRecord enemy_slots[MAX_MEMBERS];
int enemies_alive = 0;
int front_count = 0;
void spawn_wave(int) {}
void reset_wave_state() {}

Debris debris[5][32];
void draw_enemies() {}
void draw_enemy_gauges(int) {}
void start_explosion(int) {}
void reset_enemies_state() {}

HitWobble hit_wobbles[5][10];
bool special_active = false;
double special_timer = 0;
int sp_flash_state = 0;
double sp_flash_phase = 0;
void fight_step() {}
void queue_hit_wobble(int) {}
void reset_fight_state() {}

double fighter_x = 300, fighter_y = 192, fighter_slide = 340;
int fighter_h = 96, motion = 1, motion_restart = 1, anim_tick = 0, anim_base = 96;
// Indexed by motion: the starting motion 1 gives 96, the same value anim_base starts with.
const int motion_first_frame[13] = {8, 96, 64, 68, 72, 76, 80, 84, 88, 92, 32, 100, 44};
void request_motion(int) {}
void step_fighter_motion() {}
void draw_fighter() {}
void reset_fighter() {}
void reset_fighter_state() {}
