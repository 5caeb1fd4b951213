// xorshift64*: tiny, fast and the same on every machine.
#include "art_common/random.h"

static uint64_t rng_state = 0x9E3779B97F4A7C15ull;

void seed_random(uint64_t seed) {
  rng_state = seed ? seed : 0x9E3779B97F4A7C15ull;
}

double rnd() {
  rng_state ^= rng_state >> 12;
  rng_state ^= rng_state << 25;
  rng_state ^= rng_state >> 27;
  return ((rng_state * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
}

double rnd_range(double lo, double hi) {
  return lo + (hi - lo) * rnd();
}
