// The opt-in strict rule (--strict): a letter key that strikes nothing is a miss, and a miss costs:
// a dull knock, one SP, a red flash on the practice guide, and the other keys pressed with it.
#pragma once

constexpr int GUIDE_FLASH_FRAMES = 12;  // how long a missed key glows red on the practice guide

extern int guide_flash[26];

// The rule holds for this run: the player's setting, or a level that always holds it.
bool strict_rule_holds();  // frames each letter's key still flashes red on the guide

// True when a letter pressed in this frame strikes nothing: then none of this frame's presses strikes
// (judged before the strikes, after tally_frame_start).
bool strict_blocks_strikes();
// After the strikes of a fight frame: each miss costs one SP (never below 0) and flashes its key;
// the dull knock sounds once for the frame.
void punish_misses();
void reset_strict_rule_state();
