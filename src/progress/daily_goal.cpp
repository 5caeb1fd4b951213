// The daily goal's figures: today's practice for the title, and the streak's days met.
#include "progress/daily_goal.h"

#include <algorithm>
#include <map>

#include "platform/platform.h"
#include "shared/settings.h"

namespace {
struct GoalTodayRead {
  bool known = false;
  long changes = 0, day = 0;  // the profile's changes and the calendar day it was read at
  int goal = 0;
  GoalToday today;
};
GoalTodayRead goal_read;
}  // namespace

bool goal_met(double seconds, int goal_minutes) { return goal_minutes > 0 && seconds >= 60.0 * goal_minutes; }

GoalToday goal_today() {
  if (daily_goal_minutes <= 0 || !store_active()) return GoalToday{};
  const long changes = store_changes(), day = local_day_today();
  GoalTodayRead& r = goal_read;
  if (r.known && r.changes == changes && r.day == day && r.goal == daily_goal_minutes) return r.today;
  const double seconds = store_day_seconds(store_today());
  r = GoalTodayRead{true, changes, day, daily_goal_minutes, {}};
  r.today.shown = true;
  r.today.minutes = (int)(seconds / 60);
  r.today.goal = daily_goal_minutes;
  r.today.met = goal_met(seconds, daily_goal_minutes);
  return r.today;
}

std::vector<StreakDay> streak_goal_days(const std::vector<StorePracticeDay>& practice, long today, int streak,
                                        int forgiven, int goal_minutes, int most) {
  std::map<long, double> seconds;
  for (const StorePracticeDay& p : practice) seconds[p.day] = p.seconds;
  std::vector<StreakDay> days;
  if (streak <= 0) return days;
  // The streak ends today once today has play, else yesterday; its forgiven days lie within it.
  const long last = seconds.count(today) ? today : today - 1;
  const int span = std::min(streak + forgiven, most);
  for (long d = last; d > last - span; d--) {
    const auto played = seconds.find(d);
    days.push_back({d, played != seconds.end(), played != seconds.end() && goal_met(played->second, goal_minutes)});
  }
  return days;
}

void reset_daily_goal_state() { goal_read = GoalTodayRead{}; }
