// Per-key hold counters fed once a frame, and the menu cursor both menus share.
#pragma once

#include "platform/key_codes.h"  // the codes key_hold is indexed by

extern int key_hold[256];  // consecutive frames each key has been down; 1 = just pressed

void update_key_tracker(const char snapshot[256]);
void move_menu_cursor(int& cursor, int last_index);
bool confirm_just_pressed();  // SPACE or ENTER went down this frame
void reset_keyboard_state();
