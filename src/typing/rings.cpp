// The letter rings: stage letter pools, set-up per wave, drawing in RING ON/OFF style, the turn.
#include "typing/rings.h"

#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "combatants/fight_feel.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/day_stream.h"
#include "shared/keyboard_layout.h"
#include "shared/run_state.h"
#include "typing/enemy_words.h"

RingLetter ring_letters[5][8];
int ring_state[5];
int ring_step[5];
static constexpr double RING_RADIUS = 48;
double cos15 = 0;
double sin15 = 0;

// A turn carries every letter 45 degrees on, so the letter now at angle 0, right of the enemy, has
// an index one lower each step: at step 1 it is index 7, which began at 315 degrees.
const int ring_target_position[8] = {0, 7, 6, 5, 4, 3, 2, 1};
// Entry s is the target of the step before s, so the index just struck; it has seven more steps to
// go before it is the target again.
const int ring_refill_position[8] = {1, 0, 7, 6, 5, 4, 3, 2};

// Each stage trains one keyboard row (stage 4: the whole alphabet); the order fixes which
// letter a random draw gives.
static const int pool_middle_row[] = {0, 18, 3, 5, 6, 7, 9, 10, 11};
// Letters count from a = 0 and stand in key order: 16 is q, 22 is w, 4 is e.
static const int pool_top_row[] = {16, 22, 4, 17, 19, 24, 20, 8, 14, 15};
static const int pool_bottom_row[] = {25, 23, 2, 21, 1, 13, 12};
static const int pool_alphabet[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// Letter indices each stage draws from.
static const int* const stage_letter_pools[4] = {pool_middle_row, pool_top_row, pool_bottom_row,
                                                 pool_alphabet};
static const int stage_pool_sizes[4] = {9, 10, 7, 26};  // entries in each pool

struct LetterPool {
  bool on = false;
  int letters[26] = {};
  int size = 0;
  int weight[26] = {};  // by letter, 0 outside the pool
};
static LetterPool set_pool;
// A stream of the rings' own in place of the game's random numbers (the daily test's, from its date).
struct LetterStream {
  bool on = false;
  DayStream draws;
};
static LetterStream letter_stream;

void set_letter_stream(uint64_t seed) {
  letter_stream.on = true;
  letter_stream.draws.state = seed;
}

void clear_letter_stream() { letter_stream = {}; }

static int draw_upto(int n) { return letter_stream.on ? letter_stream.draws.upto(n) : random_upto(n); }

void set_letter_pool(const int* letters, int size, const int weight[26]) {
  set_pool = {};
  for (int i = 0; i < size && i < 26; i++) set_pool.letters[set_pool.size++] = letters[i];
  for (int l = 0; l < 26; l++) set_pool.weight[l] = weight[l];
  set_pool.on = set_pool.size > 0;
}

void clear_letter_pool() { set_pool = {}; }

static int weighted_pool_letter() {
  int total = 0;
  for (int w : set_pool.weight) total += w;
  if (total <= 0) return 0;
  int pick = draw_upto(total - 1);
  for (int l = 0; l < 26; l++) {
    if (pick < set_pool.weight[l]) return l;
    pick -= set_pool.weight[l];
  }
  return set_pool.letters[0];
}

void stage_pool(const int*& pool, int& size) {
  if (set_pool.on) {
    pool = set_pool.letters;
    size = set_pool.size;
    return;
  }
  // A stage outside 1..4 would read past the table; fall back to the nearest stage.
  int s = stage < 1 ? 1 : (stage > 4 ? 4 : stage);
  pool = stage_letter_pools[s - 1];
  size = stage_pool_sizes[s - 1];
  player_stage_pool(s, pool, size);  // the rows of the player's own keyboard, when followed
}

int random_pool_letter() {
  if (set_pool.on) return weighted_pool_letter();
  const int* pool = nullptr;
  int size = 0;
  stage_pool(pool, size);
  return pool[draw_upto(size - 1)];
}

int ring_target_letter(int slot) {
  return ring_letters[slot][ring_target_position[ring_step[slot]]].letter;
}

void setup_rings() {
  for (int i = 0; i < 5; i++) {
    if (enemy_slots[i].state == SLOT_GONE) {
      ring_state[i] = RING_NONE;
      continue;
    }
    for (int j = 0; j < 8; j++) {
      RingLetter& r = ring_letters[i][j];
      r.letter = random_pool_letter();
      double angle = j * 6.283185307179586 * 0.125;
      r.dx = RING_RADIUS * std::cos(angle);
      r.dy = RING_RADIUS * std::sin(angle);
      r.turn_count = 0;
    }
    ring_state[i] = RING_READY;
    ring_step[i] = 0;
  }
  if (word_stage_on()) setup_enemy_words();
}

// Beyond --classic, in the letter stages: a ring drawn smaller where it would touch a neighbour's.
static double ring_scale(int slot) {
  if (!fight_feel_on() || word_stage_on()) return 1;
  const EnemyRecord& e = enemy_slots[slot];
  double nearest = 1e9;
  for (int j = 0; j < 5; j++) {
    const EnemyRecord& o = enemy_slots[j];
    if (j == slot || o.row != ROW_FRONT || ring_state[j] <= RING_NONE) continue;
    nearest = std::min(nearest, std::hypot(o.x - e.x, o.y - e.y));
  }
  // Two rings of radius r, letters 20 px tall, keep 6 px between them.
  const double r = (nearest - 26) / 2;
  return std::clamp(r / RING_RADIUS, 0.72, 1.0);
}

void draw_rings() {
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.row != ROW_FRONT || ring_state[i] <= RING_NONE) continue;
    if (word_stage_on() && e.hp <= 0) continue;  // beaten by its word: nothing more to type on it
    // A struck enemy's ring recoils with it.
    const double cx = e.x + (fight_feel_on() && !word_stage_on() ? shown_slide(e) : 0);
    int target = ring_target_position[ring_step[i]];
    const double scale = word_stage_on() ? word_ring_scale(i) : ring_scale(i);  // neighbours' rings never touch
    for (int j = 0; j < 8; j++) {
      const RingLetter& r = ring_letters[i][j];
      int image;
      if (j == target) {
        image = img_letter_target[r.letter];
      } else if (ring_mode == 1) {
        image = img_letter[r.letter];
      } else {
        image = img_blank_letter;
      }
      draw_image((int)(cx + r.dx * scale - 7), (int)(e.y + r.dy * scale - 10), image, 1);
    }
  }
}

void turn_rings() {
  // Zero marks the sine and cosine of 15 degrees as not yet computed.
  if (cos15 == 0) {
    cos15 = std::cos(0.2617993877991494);
    sin15 = std::sin(0.2617993877991494);
  }
  for (int i = 0; i < 5; i++) {
    if (enemy_slots[i].row != ROW_FRONT || ring_state[i] != RING_TURNING) continue;
    for (int j = 0; j < 8; j++) {
      RingLetter& r = ring_letters[i][j];
      // Three calls turn the ring 15 degrees each, 45 in all; a fourth only clears the counts.
      if (r.turn_count < 3) {
        double dx = r.dx * cos15 - r.dy * sin15;
        double dy = r.dx * sin15 + r.dy * cos15;
        r.dx = dx;
        r.dy = dy;
        r.turn_count++;
      } else {
        r.turn_count = 0;
        // Index 7 is handled last, so every count is back to 0 before the ring is ready.
        if (j == 7) ring_state[i] = RING_READY;
      }
    }
  }
}

void finish_ring_turn(int slot) {
  if (ring_state[slot] != RING_TURNING) return;
  if (cos15 == 0) {
    cos15 = std::cos(0.2617993877991494);
    sin15 = std::sin(0.2617993877991494);
  }
  for (RingLetter& r : ring_letters[slot]) {
    for (; r.turn_count < 3; r.turn_count++) {
      const double dx = r.dx * cos15 - r.dy * sin15;
      r.dy = r.dx * sin15 + r.dy * cos15;
      r.dx = dx;
    }
    r.turn_count = 0;
  }
  ring_state[slot] = RING_READY;
}

void reset_rings_state() {
  for (int i = 0; i < 5; i++) {
    for (int j = 0; j < 8; j++) ring_letters[i][j] = RingLetter{0, 0, 0, 0};
    ring_state[i] = RING_NONE;
    ring_step[i] = 0;
  }
  cos15 = 0;
  sin15 = 0;
  clear_letter_pool();
  clear_letter_stream();
}
