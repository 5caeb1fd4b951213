// The player's fighter: motions and their animation, drawing with the HP bar and SP readout, reset per wave.
#pragma once

// The fighter's live state; its other stats are read from player.txt (assets/data_files.h).
extern double player_hp;        // current HP
extern int player_sp;           // current SP
extern bool special_active;     // the special sword is out: strikes ignore defence
extern double special_timer;    // frames of special sword left

extern double fighter_slide;  // slide-in offset, 340 down to 0
extern int motion;            // 0..12
extern int motion_restart;    // 1: start the current motion at the next step
extern int anim_tick;         // 0..18
extern int anim_base;         // fighter_frames index of the motion's first cell


constexpr int MOTION_IDLE = 1;
constexpr int MOTION_HURT = 10;
constexpr int MOTION_DOWN = 12;

void request_motion(int m);
void step_fighter_motion();
void draw_fighter();
void reset_fighter();
void reset_fighter_state();
