// KeyboardEvent.code names to the DirectInput scan codes the desktop devices report for the same keys.
#pragma once

// 0 for a key the game has no code for.
int dik_from_key_code(const char* code);
// The keys the game reads (letters, SPACE, ENTER, ESC, up and down): the page keeps them from the browser.
bool key_is_games(int dik);
