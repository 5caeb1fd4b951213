// The daily goal (SETTINGS): minutes of practice a day. A day's practice is the fight time of the runs
// begun that day, of every stage (the letter and word stages, the player's own lists, the training and
// the daily test) and whatever their result. A past day is judged by the goal as it is set now.
#pragma once
#include <vector>

#include "progress/profile.h"

bool goal_met(double seconds, int goal_minutes);  // never without a goal

// Today's practice against the goal, as the title shows it.
struct GoalToday {
  bool shown = false;  // a goal is set and a profile is open
  int minutes = 0;     // whole minutes practised today
  int goal = 0;
  bool met = false;
};
// Read from the profile again only when it changed, or the day or the goal did.
GoalToday goal_today();

// One of the streak's days: played (else the one forgiven) and its goal met.
struct StreakDay {
  long day = 0;
  bool played = false;
  bool met = false;
};
// The streak's latest days, at most `most`, newest first, from the days' practice (store_practice_days).
// `streak` and `forgiven` as day_streak counts them from `today`.
std::vector<StreakDay> streak_goal_days(const std::vector<StorePracticeDay>& practice, long today, int streak,
                                        int forgiven, int goal_minutes, int most);

void reset_daily_goal_state();
