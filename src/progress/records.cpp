// The records screen's figures from the profile.
#include "progress/records.h"

#include <algorithm>

#include "shared/settings.h"

void read_level_bests(RecordsFigures& f) {
  for (int s = 0; s < RECORDS_STAGES; s++)
    for (int mode = 0; mode < 2; mode++) f.bests[s][mode] = store_best(RECORDS_STAGE_OF[s], mode, "", f.level);
  f.own_lists.clear();
  for (const std::string& name : store_word_lists_played(RECORDS_OWN_LISTS)) {
    OwnListBests row{name, {}};
    for (int mode = 0; mode < 2; mode++) row.best[mode] = store_best(STAGE_OWN_WORDS, mode, name, f.level);
    f.own_lists.push_back(row);
  }
}

void read_records(RecordsFigures& f) {
  f.profile = store_active();
  read_level_bests(f);
  // The training is one row: its waves are the player's own, whichever mode they were fought in.
  f.training = StoreBest{};
  for (int mode = 0; mode < 2; mode++) {
    const StoreBest b = store_best(STAGE_TRAINING, mode);
    StoreBest& t = f.training;
    t.clears += b.clears;
    t.best_speed = std::max(t.best_speed, b.best_speed);
    if (b.fastest_clear >= 0 && (t.fastest_clear < 0 || b.fastest_clear < t.fastest_clear)) t.fastest_clear = b.fastest_clear;
    t.last_played_day = std::max(t.last_played_day, b.last_played_day);
  }
  f.runs = store_run_count();
  f.today = store_today();
  f.streak = day_streak(store_play_days(), f.today, &f.forgiven);
  f.today_seconds = store_day_seconds(f.today);
  f.goal_minutes = daily_goal_minutes;
  f.streak_days.clear();
  if (f.goal_minutes > 0)
    f.streak_days = streak_goal_days(store_practice_days(f.today - RECORDS_STREAK_MARKS), f.today, f.streak,
                                     f.forgiven, f.goal_minutes, RECORDS_STREAK_MARKS);
  f.days = figures_by_day(store_wave_figures(CHART_DAYS));
  f.daily = store_daily_days(f.today, DAILY_RECORD_DAYS);
}

void read_recent_presses(RecordsFigures& f) { f.recent = store_recent_keys(STORE_RECENT_DAYS); }

namespace {

// Of `runs` in order, `presses` of them from the first (from_end: from the last) press on: whole runs,
// and the part of the run cut in two read again.
std::vector<RecentRunKeys> first_presses(const RecentKeys& keys, std::vector<RecentRunKeys> runs, int presses,
                                         bool from_end) {
  if (from_end) std::reverse(runs.begin(), runs.end());
  size_t whole = 0;
  int left = presses;
  while (whole < runs.size() && runs[whole].presses <= left) left -= runs[whole++].presses;
  if (whole < runs.size() && left > 0) {
    runs[whole] = store_run_part(keys, runs[whole], from_end ? runs[whole].presses - left : 0, left);
    runs.resize(whole + (runs[whole].presses > 0));
  } else {
    runs.resize(whole);
  }
  if (from_end) std::reverse(runs.begin(), runs.end());
  return runs;
}

}  // namespace

void score_recent_keys(RecordsFigures& f) {
  const RecentKeys& recent = f.recent;
  weak_key_scores(recent, f.keys);
  f.weakest_count = weakest_letters(f.keys, f.weakest, 5);
  // Before and after the last training: what the training was built from against the keys now.
  long long last_training = -1;
  for (const RecentRunKeys& r : recent.runs)
    if (r.stage == STAGE_TRAINING) last_training = std::max(last_training, r.run_id);
  f.trained = last_training >= 0;
  if (f.trained) {
    std::vector<RecentRunKeys> before, after;
    int before_presses = 0, after_presses = 0;
    for (const RecentRunKeys& r : recent.runs) {
      (r.run_id >= last_training ? after : before).push_back(r);
      (r.run_id >= last_training ? after_presses : before_presses) += r.presses;
    }
    // The runs come oldest first: the presses just before the training are the last ones.
    const int compared = std::min(before_presses, after_presses);
    if (before_presses > compared) before = first_presses(recent, before, compared, true);
    if (after_presses > compared) after = first_presses(recent, after, compared, false);
    f.compared_presses = compared;
    weak_key_scores(before, f.keys_before);
    weak_key_scores(after, f.keys_after);
  }
  f.confusion_count = top_confusions(recent, f.confusions, f.confusion_counts, 5);
}
