// The player's keyboard layout: which letter each physical key of the three letter rows types, read
// once at start-up through the platform. A layout that is QWERTY in its letters (every Japanese JIS
// keyboard is) changes nothing. Otherwise, unless the player asks for QWERTY positions, a strike goes
// by the letter a key types, the key guide shows the player's letters where their keys are, and each
// stage draws its letters from a row of the player's own keyboard.
#pragma once

constexpr int LAYOUT_AUTO = 0;    // follow the player's layout when its letters are not QWERTY's
constexpr int LAYOUT_QWERTY = 1;  // keys at their QWERTY places, whatever they type

constexpr int KEY_ROW_TOP = 0;
constexpr int KEY_ROW_MIDDLE = 1;
constexpr int KEY_ROW_BOTTOM = 2;
constexpr int ROW_KEYS_MAX = 12;  // keys of the longest letter row that may type a letter

extern int layout_setting;          // LAYOUT_AUTO or LAYOUT_QWERTY (--layout)
extern bool layout_followed;        // the player's letters are elsewhere and the game follows them
extern int letter_key_code[26];     // key code that types each letter now; 0 when none does
extern int letter_key_place[26][2]; // row and column of that key (columns from Q, A and Z); row -1: none

// Reads the layout from the platform and fills the tables; call after platform_init.
void setup_keyboard_layout();
// The stage's letter pool when the layout is followed (false: keep the game's own pools).
bool player_stage_pool(int stage, const int*& pool, int& size);
// The stage's help line on the title when the layout is followed, else nullptr.
const char* player_stage_help(int stage);
// The title's and the pre-battle menu's key hint, naming what the player's cursor keys print.
const char* menu_keys_hint();
// The same for a screen with more keys: a translated format whose one %s takes those key names.
const char* menu_keys_hint(const char* format);
// What a key press types in a word stage: 'a'..'z' from the letter tables above, '\'' from the key that
// types it on the player's layout (unshifted as on US keyboards, or Shift+7 on a JIS one), else 0.
char press_character(int key_code, bool shift);
int letter_key_row(int letter);  // KEY_ROW_* of the key typing the letter, -1 when none does
// Centre of the letter's key in key widths (rows are staggered); false when no key types it.
bool letter_key_centre(int letter, double& x, double& y);
// Offset of the letter's key on the on-screen keyboard, in pixels from the Q key.
void letter_guide_offset(int letter, int& dx, int& dy);
void reset_keyboard_layout_state();
