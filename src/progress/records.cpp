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

void read_recent_presses(RecordsFigures& f) { f.recent = store_recent_presses(STORE_RECENT_DAYS); }

void score_recent_keys(RecordsFigures& f) {
  const std::vector<StoreRecentPress>& recent = f.recent;
  weak_key_scores(recent, f.keys);
  f.weakest_count = weakest_letters(f.keys, f.weakest, 5);
  // Before and after the last training: what the training was built from against the keys now.
  long long last_training = -1;
  for (const StoreRecentPress& p : recent)
    if (p.stage == STAGE_TRAINING) last_training = std::max(last_training, p.run_id);
  f.trained = last_training >= 0;
  if (f.trained) {
    std::vector<StoreRecentPress> before, after;
    for (const StoreRecentPress& p : recent) (p.run_id >= last_training ? after : before).push_back(p);
    // The runs come oldest first: the presses just before the training are the last ones.
    if (before.size() > after.size()) before.erase(before.begin(), before.end() - (long)after.size());
    if (after.size() > before.size()) after.resize(before.size());
    f.compared_presses = (int)after.size();
    weak_key_scores(before, f.keys_before);
    weak_key_scores(after, f.keys_after);
  }
  f.confusion_count = top_confusions(recent, f.confusions, f.confusion_counts, 5);
}
