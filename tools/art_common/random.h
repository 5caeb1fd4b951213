// A small seeded generator, so that every run paints the same bytes.
#pragma once
#include <cstdint>

void seed_random(uint64_t seed);
double rnd();  // 0 <= x < 1
double rnd_range(double lo, double hi);
