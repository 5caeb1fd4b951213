// The records screen's arithmetic, kept apart from its drawing: a day's median and best, the day
// streak with its forgiven day, and calendar dates of the profile's day numbers.
#pragma once
#include <vector>

#include "progress/profile.h"

constexpr int CHART_DAYS = 30;       // days with play the chart shows
constexpr int FORGIVE_EVERY = 7;     // days from one forgiven missed day to the next

struct DayFigures {
  long day = 0;  // local day number, as the profile counts days
  int waves = 0;
  double speed_median = 0, speed_best = 0;        // striking presses per second
  double accuracy_median = 0, accuracy_best = 0;  // 0..1
};

double median_of(std::vector<double> values);  // 0 for none; the mean of the middle two for an even count
// One entry per day, in the order the waves come (oldest day first from the store).
std::vector<DayFigures> figures_by_day(const std::vector<StoreWaveFigures>& waves);

// Days in a row with play, counted back from today (or from yesterday while today has no play yet);
// one missed day between two days with play is forgiven, if no other day was forgiven in the
// FORGIVE_EVERY days after it. `play_days` newest first; `forgiven` gets the days forgiven.
int day_streak(const std::vector<long>& play_days, long today, int* forgiven = nullptr);

void day_to_date(long day, int& year, int& month, int& mday);  // day 0 is 1970-01-01

// The commonest misses of one letter by another key (as the typist's figures rank them): letter pairs
// asked, pressed into `pairs` with their counts; returns how many, at most `max`.
int top_confusions(const RecentKeys& presses, int pairs[][2], int counts[], int max);
