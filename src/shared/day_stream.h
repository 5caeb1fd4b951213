// A random stream of its own, from a seed alone: the daily test draws its letters and enemies from it, so
// that neither --seed nor the game's own random numbers change the day's test, nor it theirs.
#pragma once
#include <cstdint>

struct DayStream {
  uint64_t state = 0;
  // splitmix64: every seed gives a full-period stream, the same on every machine.
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int upto(int n) { return n <= 0 ? 0 : (int)(next() % (uint64_t)(n + 1)); }  // 0..n; the bias is far below a letter's share
};
