// Per-key hold counters and the shared menu cursor with its auto-repeat.
#include "shared/keyboard.h"

#include "assets/assets.h"
#include "platform/platform.h"

// Turns a key snapshot into hold counts, where 1 means a fresh press, and steps a wrapping menu
// cursor from them. In each frame update_key_tracker has to run before move_menu_cursor, which
// reads the counts.
int key_hold[256];
int repeat_up = 0;
int repeat_down = 0;

void update_key_tracker(const char snapshot[256]) {
  for (int c = 0; c < 256; ++c) key_hold[c] = snapshot[c] ? key_hold[c] + 1 : 0;
}

void move_menu_cursor(int& cursor, int last_index) {
  const int w = key_hold[KEY_W], u = key_hold[KEY_UP], s = key_hold[KEY_S], d = key_hold[KEY_DOWN];
  repeat_up = (w > 1 || u > 1) ? repeat_up + 1 : 0;
  repeat_down = (s > 1 || d > 1) ? repeat_down + 1 : 0;
  // The two blocking rules are deliberately not mirror images.
  if ((w == 1 || u == 1 || repeat_up > 30) && (s != 0 || d == 0)) {
    cursor -= 1;
    // Going back to 27 makes a held key step again after four more calls (28, 29, 30, 31); the
    // first repeat comes 31 calls after the press.
    if (repeat_up > 30) repeat_up = 27;
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    if (cursor < 0) cursor = last_index;
  }
  if ((s == 1 || d == 1 || repeat_down > 30) && !(w != 0 && u != 0)) {
    if (repeat_down > 30) repeat_down = 27;
    cursor += 1;
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    if (cursor > last_index) cursor = 0;
  }
}

bool confirm_just_pressed() { return key_hold[KEY_SPACE] == 1 || key_hold[KEY_ENTER] == 1; }

void reset_keyboard_state() {
  for (int& h : key_hold) h = 0;
  repeat_up = 0;
  repeat_down = 0;
}
