// Per-key hold counters fed once a frame, and the menu cursor both menus share.
#pragma once

// DirectInput scan codes the game tests.
constexpr int KEY_ESC = 1;
constexpr int KEY_W = 17;
constexpr int KEY_ENTER = 28;
constexpr int KEY_S = 31;
constexpr int KEY_SPACE = 57;
constexpr int KEY_F12 = 88;
constexpr int KEY_UP = 200;
constexpr int KEY_LEFT = 203;
constexpr int KEY_RIGHT = 205;
constexpr int KEY_DOWN = 208;

extern int key_hold[256];  // consecutive frames each key has been down; 1 = just pressed
extern int repeat_up;      // auto-repeat counter of the cursor's up direction
extern int repeat_down;    // auto-repeat counter of the cursor's down direction

void update_key_tracker(const char snapshot[256]);
void move_menu_cursor(int& cursor, int last_index);
bool confirm_just_pressed();  // SPACE or ENTER went down this frame
void reset_keyboard_state();
