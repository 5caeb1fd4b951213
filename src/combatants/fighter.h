// The player's fighter: motions and their animation, drawing with the HP bar and SP readout, reset per wave.
#pragma once

extern double fighter_x;      // home x of the sprite's top-left
extern double fighter_y;      // home y of the sprite's top-left
extern double fighter_slide;  // slide-in offset, 340 down to 0
extern int fighter_h;         // cell height; the HUD hangs from the sprite's bottom
extern int motion;            // 0..12
extern int motion_restart;    // 1: start the current motion at the next step
extern int anim_tick;         // 0..18
extern int anim_base;         // fighter_frames index of the motion's first cell

extern const int motion_first_frame[13];

constexpr int MOTION_IDLE = 1;
constexpr int MOTION_HURT = 10;
constexpr int MOTION_DOWN = 12;

void request_motion(int m);
void step_fighter_motion();
void draw_fighter();
void reset_fighter();
void reset_fighter_state();
