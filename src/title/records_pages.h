// What the records screen read from the profile as it opened, and its pages' drawing, one file each.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "progress/bests.h"
#include "progress/records.h"

constexpr int RECORDS_PAGES = 6;
// The records screen's panel: wider than the settings screen's, for the chart and the keyboard.
constexpr int RECORDS_X1 = 16;
constexpr int RECORDS_X2 = 624;
constexpr int RECORDS_Y1 = 36;
constexpr int RECORDS_Y2 = 452;
constexpr int RECORDS_TOP = 100;  // the pages' content starts here, below the heading and the tabs
struct RecordsView : RecordsFigures {
  bool read = false;  // read as the screen opens, not every frame
  int page = 0;
  bool presses_read = false;  // the recent presses, read on the frame after the opening one
  bool keys_read = false;  // their scores, worked out when the keys page is first shown
  std::string export_message;  // what the export key did, shown in place of the keys' line
  int export_frames = 0;       // frames it has left there
  // The scores page: the stage and mode shown (2 × row of RECORDS_STAGE_OF, + 1 for practice), and its
  // best runs at `level`, read when it is first shown and at each change.
  int scores_choice = 0;
  bool scores_chosen = false;
  bool top_runs_read = false;
  std::vector<TopRun> top_runs;
};
extern RecordsView records_view;  // the records screen's state

// Cells more than one page writes: a text's width in the pages' font, a day as YYYY/MM/DD ("-" for
// none), a letter or word stage's name.
int records_text_width(const char* text);
void format_record_day(char* out, size_t size, long day);
std::string records_stage_name(int stage);

void draw_bests_page();
void draw_chart_page();
void draw_keys_page();
void draw_own_lists_page();
// The E key: the history written to a dated folder of the player's data, or handed over as a download.
void export_records(RecordsView& v);
void draw_scores_page();
void draw_daily_page();
