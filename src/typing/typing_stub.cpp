// Typing globals and routines (stub until the rings and strike land).
#include "typing/autoplay.h"
#include "typing/key_guide_view.h"
#include "typing/rings.h"
#include "typing/strike.h"

RingLetter ring_letters[5][8];
int ring_state[5];
int ring_step[5];
double cos15 = 0, sin15 = 0;
const int ring_target_position[8] = {0, 7, 6, 5, 4, 3, 2, 1};
const int ring_refill_position[8] = {1, 0, 7, 6, 5, 4, 3, 2};
int random_pool_letter() { return 0; }
int ring_target_letter(int) { return 0; }
void setup_rings() {}
void draw_rings() {}
void turn_rings() {}
void reset_rings_state() {}
const LetterKey letter_key_table[26] = {};
void check_strikes() {}
void draw_key_guide() {}
bool autoplay_configure(const std::string&) { return false; }
bool autoplay_enabled() { return false; }
void autoplay_keys(char[256]) {}
void reset_autoplay_state() {}
