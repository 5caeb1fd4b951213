// The practice-mode on-screen keyboard with the key to press drawn opaque.
#pragma once

// The letter the guide shows opaque: the target of the first living front enemy with a ring;
// -1 when there is none or the guide is not drawn (normal mode).
int guide_letter();
void draw_key_guide();
// Where the guide draws the letter's key: its QWERTY place, or where the player's layout has it;
// false when no key types the letter.
bool guide_key_place(int letter, int& x, int& y);
