// Per-key hold counters fed once a frame, and the menu cursor both menus share.
#pragma once

#include <vector>

#include "platform/key_codes.h"  // the codes key_hold is indexed by
#include "platform/platform.h"   // KeyPress

extern int key_hold[256];  // consecutive frames each key has been down; 1 = just pressed
// The keys that went down in this frame in the order they went down (the platform's key_presses, then
// any other key whose hold count is 1, such as the autoplayer's): the word stages read every one.
extern std::vector<KeyPress> key_presses_now;

void update_key_tracker(const char snapshot[256]);
void move_menu_cursor(int& cursor, int last_index);
bool confirm_just_pressed();  // SPACE or ENTER went down this frame
void reset_keyboard_state();
