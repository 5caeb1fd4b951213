// What the records screen read from the profile as it opened, and its pages' drawing, one file each.
#pragma once
#include <vector>

#include "platform/platform.h"
#include "shared/run_state.h"
#include "title/records_figures.h"
#include "typing/weak_keys.h"

constexpr int RECORDS_PAGES = 3;
// The records screen's panel: wider than the settings screen's, for the chart and the keyboard.
constexpr int RECORDS_X1 = 16;
constexpr int RECORDS_X2 = 624;
constexpr int RECORDS_Y1 = 36;
constexpr int RECORDS_Y2 = 452;
constexpr int RECORDS_TOP = 100;  // the pages' content starts here, below the heading and the tabs
// The stages of the bests' table: the four letter stages, then the word stages.
constexpr int RECORDS_STAGES = 7;
constexpr int RECORDS_STAGE_OF[RECORDS_STAGES] = {1, 2, 3, 4, STAGE_WORDS_FIRST, STAGE_WORDS_FIRST + 1,
                                                  STAGE_WORDS_FIRST + 2};

struct RecordsView {
  bool read = false;  // read as the screen opens, not every frame
  int page = 0;
  bool profile = false;  // a profile is open
  StoreBest bests[RECORDS_STAGES][2];  // [row of RECORDS_STAGE_OF][normal_mode]
  StoreBest training;                  // the daily training's runs, both modes together
  long runs = 0;
  long today = -1;
  int streak = 0;
  int forgiven = 0;
  double today_seconds = 0;
  std::vector<DayFigures> days;  // the chart's, oldest first
  bool presses_read = false;  // the recent presses, read on the frame after the opening one
  std::vector<StoreRecentPress> recent;
  bool keys_read = false;  // their scores, worked out when the keys page is first shown
  WeakKey keys[26];
  int weakest[5] = {};
  int weakest_count = 0;
  bool trained = false;    // a daily training among the recent runs: the keys as they were before the last
  WeakKey keys_before[26];  // the keys from the presses before the last training began
  int confusions[5][2] = {};  // asked, pressed
  int confusion_counts[5] = {};
  int confusion_count = 0;
};
extern RecordsView records_view;  // the records screen's state

void draw_bests_page();
void draw_chart_page();
void draw_keys_page();
