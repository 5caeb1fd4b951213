// A run's score and rank, defined once: what the summary, the profile, the panel and the records show,
// and what a later comparison of runs reads.
#pragma once

// Presses that struck per minute of fighting: the typist's speed in the unit typing tests use. 0 with no
// fight time.
double keys_per_minute(int presses_struck, double fight_seconds);
// Keys per minute × accuracy³ (accuracy: presses that struck over presses), so that a typist who misses
// one key in ten scores about 73 % of the same speed typed clean, and mashing, which strikes often but
// misses most, scores little. 0 with no presses or no fight time.
double run_score(int presses, int presses_struck, double fight_seconds);

// The ranks from the lowest; a score reaches a rank at its threshold. E starts at 0.
constexpr int RANK_COUNT = 8;
extern const char* const rank_names[RANK_COUNT];       // "E", "D", "C", "B", "A", "S", "SS", "SSS"
extern const double rank_thresholds[RANK_COUNT];        // the score each rank starts at
const char* run_rank(double score);
