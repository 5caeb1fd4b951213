// KeyboardEvent.code names to the DirectInput scan codes the desktop backend reports for the same keys.
#pragma once

// 0 for a key the game has no code for.
int dik_from_key_code(const char* code);
// The keys the game reads (letters, SPACE, ENTER, ESC, up and down): the page keeps them from the browser.
bool key_is_games(int dik);

// The KeyboardEvent.code name of a scan code, nullptr for one the table lacks.
const char* key_code_name(int dik);
// The scan code a key press reports. When `follow_letters` and the key types a Latin letter (`typed` is
// KeyboardEvent.key), the key that types that letter in the layout the game believes in (`letter_of`, as
// key_letter), so a layout the page cannot read still strikes the letter the player typed; otherwise the
// key's place (`code`). 0 for a key the game has no code for.
int dik_for_key_event(const char* code, const char* typed, bool follow_letters, int (*letter_of)(int dik));
