// A day's median and best, the streak, dates from day numbers.
#include "progress/records_figures.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "typing/typing_stats.h"

// Takes its own copy because sorting reorders it. An even count averages the middle two: 1, 2, 3,
// 10 gives 2.5; no values give 0.
double median_of(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Waves of one day must stand next to each other: a day that came back later would get a second
// entry. Best figures grow with each wave, medians wait until the day closes.
std::vector<DayFigures> figures_by_day(const std::vector<StoreWaveFigures>& waves) {
  std::vector<DayFigures> days;
  std::vector<double> speeds, accuracies;
  auto close_day = [&] {
    if (days.empty()) return;
    days.back().speed_median = median_of(speeds);
    days.back().accuracy_median = median_of(accuracies);
    speeds.clear();
    accuracies.clear();
  };
  for (const StoreWaveFigures& w : waves) {
    if (days.empty() || days.back().day != w.day) {
      close_day();
      days.push_back(DayFigures{});
      days.back().day = w.day;
    }
    DayFigures& d = days.back();
    d.waves++;
    d.speed_best = std::max(d.speed_best, w.speed);
    d.accuracy_best = std::max(d.accuracy_best, w.accuracy);
    speeds.push_back(w.speed);
    accuracies.push_back(w.accuracy);
  }
  // No later wave closes the last day, so its medians are set here.
  close_day();
  return days;
}

// Walks back day by day. A lone missed day is bridged without adding to the streak; two in a row
// end it. With days 10, 9 and 7 played and today 10, day 8 is forgiven: streak 3, forgiven 1.
int day_streak(const std::vector<long>& play_days, long today, int* forgiven) {
  const std::set<long> played(play_days.begin(), play_days.end());
  int streak = 0, forgiven_days = 0;
  // Far enough ahead that the spacing test passes for the first missed day, even yesterday.
  long last_forgiven = today + FORGIVE_EVERY;  // none yet
  long day = played.count(today) ? today : today - 1;  // today is not missed before it has ended
  for (;;) {
    if (played.count(day)) {
      streak++;
    } else if (played.count(day - 1) && last_forgiven - day >= FORGIVE_EVERY) {
      last_forgiven = day;
      forgiven_days++;
    } else {
      break;
    }
    day--;
  }
  if (forgiven) *forgiven = forgiven_days;
  return streak;
}

// The proleptic Gregorian calendar in 400-year eras of 146097 days.
void day_to_date(long day, int& year, int& month, int& mday) {
  using namespace std::chrono;
  // A damaged profile's day beyond the calendar's years is held at its ends.
  const long first = sys_days{year_month_day{year::min(), January, 1d}}.time_since_epoch().count();
  const long last = sys_days{year_month_day{year::max(), December, 31d}}.time_since_epoch().count();
  // Clamped while still a day count, before the conversion to a year could overflow. Day 0 is
  // 1970-01-01.
  const year_month_day date{sys_days{days{std::clamp(day, first, last)}}};
  year = (int)date.year();
  month = (int)(unsigned)date.month();
  mday = (int)(unsigned)date.day();
}

int top_confusions(const RecentKeys& presses, int pairs[][2], int counts[], int max) {
  TypingTally tally;
  for (int a = 0; a < 26; a++)
    for (int p = 0; p < 26; p++) tally.confusions[a][p] = presses.confusions[a][p];
  const int n = tally_top_confusions(tally, pairs, max);
  // Only the first n entries of `counts` are written; the caller's arrays need room for `max`.
  for (int i = 0; i < n; i++) counts[i] = tally.confusions[pairs[i][0]][pairs[i][1]];
  return n;
}
