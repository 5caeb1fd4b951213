// The letter rings: set-up per wave, drawing in RING ON/OFF style, and the three-frame turn.
#pragma once
#include <cstdint>

struct RingLetter {
  int letter;      // 0..25
  double dx;       // offset of the letter's centre from the enemy's home centre
  double dy;
  int turn_count;  // frames of the current turn done, 0..3
};

extern RingLetter ring_letters[5][8];
constexpr int RING_NONE = 0;
constexpr int RING_READY = 1;
constexpr int RING_TURNING = 2;

extern int ring_state[5];  // RING_NONE, RING_READY or RING_TURNING
extern int ring_step[5];   // strikes since set-up, modulo 8
extern double cos15;
extern double sin15;

extern const int ring_target_position[8];
extern const int ring_refill_position[8];

// A pool set from outside in place of the stage's rows (the daily training's letters), each letter
// 0..25 drawn with its weight; cleared, the stage's own pool again.
void set_letter_pool(const int* letters, int size, const int weight[26]);
void clear_letter_pool();
// The letters drawn from a stream of their own, seeded here, instead of the game's random numbers; cleared,
// from the game's again.
void set_letter_stream(uint64_t seed);
void clear_letter_stream();
// The letters the rings draw from: the pool set, else the stage's, or the player's own row.
void stage_pool(const int*& pool, int& size);
int random_pool_letter();
int ring_target_letter(int slot);  // letter at the slot's target position
void setup_rings();
void draw_rings();
void turn_rings();
// A word stage's ring struck again while it turns: the turn under way is done at once, so that the
// next one starts from its place (the ring is drawn catching up rather than the letter refused).
void finish_ring_turn(int slot);
void reset_rings_state();
