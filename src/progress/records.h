// What the records screen shows, read from the profile: the bests of every stage and mode, the days
// played, the chart's figures and the keys' scores before and after the last training.
#pragma once
#include <string>
#include <vector>

#include "progress/bests.h"
#include "progress/daily.h"
#include "progress/daily_goal.h"
#include "progress/profile.h"
#include "progress/records_figures.h"
#include "progress/weak_keys.h"
#include "shared/stages.h"

// The stages of the bests' table: the four letter stages, then the word stages.
constexpr int RECORDS_STAGES = 7;
constexpr int RECORDS_STAGE_OF[RECORDS_STAGES] = {1, 2, 3, 4, word_stage(1), word_stage(2), word_stage(3)};

// An own word list's runs (stage STAGE_OWN_WORDS), by the name they were stored with.
struct OwnListBests {
  std::string name;
  StoreBest best[2];  // [normal_mode]
};
constexpr int RECORDS_OWN_LISTS = 14;  // the rows the page has room for: the lists played last

struct RecordsFigures {
  bool profile = false;  // a profile is open
  int level = DIFFICULTY_NORMAL;       // the difficulty level of the stages' bests and the own lists'
  StoreBest bests[RECORDS_STAGES][2];  // [row of RECORDS_STAGE_OF][normal_mode], at `level`
  StoreBest training;                  // the daily training's runs, both modes together
  std::vector<OwnListBests> own_lists;  // by name, at `level`
  long runs = 0;
  long today = -1;
  int streak = 0;
  int forgiven = 0;
  double today_seconds = 0;
  int goal_minutes = 0;                // the daily goal as set now; 0 none
  std::vector<StreakDay> streak_days;  // with a goal: the streak's latest RECORDS_STREAK_MARKS days, newest first
  std::vector<DayFigures> days;  // the chart's, oldest first
  RecentKeys recent;
  WeakKey keys[26];
  int weakest[5] = {};
  int weakest_count = 0;
  bool trained = false;    // a daily training among the recent runs: the keys as they were before the last
  // The keys over the presses since the last training began, and over as many presses just before it,
  // so that the change between them is measured on equal counts.
  WeakKey keys_before[26];
  WeakKey keys_after[26];
  int compared_presses = 0;  // presses in each of the two
  int confusions[5][2] = {};  // asked, pressed
  int confusion_counts[5] = {};
  int confusion_count = 0;
  std::vector<DailyDay> daily;  // the daily test's latest DAILY_RECORD_DAYS days with an attempt, newest first
};
constexpr int DAILY_RECORD_DAYS = 30;
constexpr int RECORDS_STREAK_MARKS = 14;

// Three steps, each light enough for a frame of its own on a large profile: the bests, days and chart;
// the recent presses; their scores.
void read_records(RecordsFigures& f);
// The stages' and the own lists' bests again at f.level, after the player chose another.
void read_level_bests(RecordsFigures& f);
void read_recent_presses(RecordsFigures& f);
void score_recent_keys(RecordsFigures& f);
