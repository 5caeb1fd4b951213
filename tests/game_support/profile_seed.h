// A made-up history for the records screen: days of play written through the store with its clock
// pinned to each day, the typist improving over the weeks and weak on Q, Z and X, less so after a
// daily training eight days ago.
#pragma once

#include "progress/profile.h"

namespace kt {

// 2026-03-20 12:00 UTC, the seeded profile's "today".
constexpr long long SEED_TODAY = 1774008000;

// Writes `play_days` days of play into the open store, ending today (SEED_TODAY), with a few days
// missed among them: the last ten days hold a streak with one forgiven missed day. Each wave holds
// `presses_per_wave` presses. Leaves the store's clock pinned at SEED_TODAY. Returns the presses written.
long seed_profile(int play_days, int presses_per_wave);

// Adds a few runs of the word stages (6, 7 and 8 in the profile) on days of the seeded history: clears
// with their words, one of WORDS1 in each mode, and a clear of WORDS3 below 90 % accuracy. Call it after
// seed_profile; it leaves the clock pinned at SEED_TODAY.
void seed_word_runs();

// Writes one cleared run of `run` into the open store at the store's clock: one won wave carrying its
// totals (presses, the misses among them, the fighting time, the words finished). True when written.
bool store_clear(const StoreRun& run, int presses, int misses, double seconds, int words = 0);

// Seeds the days before `today` (seconds since 1970) instead of SEED_TODAY: a profile the game reads now.
void seed_as_of(long long today);

// The player's day runs in UTC, whatever the machine's time zone.
void use_utc_days();

}  // namespace kt
