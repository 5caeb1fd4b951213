// The title screen: logos, the seven-item stage menu, help lines and the mode switches.
#pragma once
#include "progress/training.h"

extern int title_cursor;   // highlighted item 0..6 (0..11 with the items beside them), kept across runs
extern int title_variant;  // label set 0..3 = normal_mode + 2 * ring_mode

// The items in the order UP and DOWN walk them, STAGE1..4 being 0..3. Beside the classic seven come
// 特訓, the word stages, 腕試し, RECORDS and SETTINGS, in two columns: the play items on the left, the switches
// and the rest on the right. Under --classic the mode, RING and EXIT items are 4, 5 and 6.
constexpr int TITLE_TRAINING_ITEM = 4;  // 特訓, the daily training
constexpr int TITLE_WORDS_ITEM = 5;     // the word stage of the level shown; LEFT and RIGHT change it
constexpr int TITLE_DAILY_ITEM = 6;     // 腕試し, the daily test, at the head of the right column
constexpr int TITLE_MODE_ITEM = 7;      // NORMAL / PRACTICE
constexpr int TITLE_RING_ITEM = 8;      // RING ON / RING OFF
constexpr int TITLE_RECORDS_ITEM = 9;
constexpr int TITLE_SETTINGS_ITEM = 10;
constexpr int TITLE_EXIT_ITEM = 11;
constexpr int TITLE_LEFT_ITEMS = 6;     // items 0..5 make the left column
extern int title_words_level;           // that level, 1..3, or from TITLE_OWN_LISTS_FROM an own list; kept across runs
constexpr int TITLE_OWN_LISTS_FROM = 4;  // title_words_level of own_word_lists[0] (typing/own_words.h)
extern long title_daily_day;            // the daily test's day the item plays (--date); -1 today's

// The two columns: rows 20 pixels apart from TITLE_MENU_TOP, set in the language shown by the widest
// label each column can show, and centred together on the wide picture's scroll (x 166..474, drawn by
// tools/art_scenery), whose gold inner edge they must stay inside.
constexpr int TITLE_MENU_TOP = 290;
constexpr int TITLE_COLUMN_GAP = 32;
constexpr int TITLE_STAR_GAP = 6;  // from the widest stage label to a cleared stage's star
constexpr int TITLE_SCROLL_INNER_X0 = 171, TITLE_SCROLL_INNER_X1 = 469;
struct TitleColumns {
  int left_x, right_x;  // where each column's labels start
  int right_end;        // where the right column's widest label ends
  int star_x;
};
TitleColumns title_columns();

void title_step();
int title_item_count();                 // 7 under --classic, else 12
int title_item_at(int position);        // what the item at a menu position is, as a TITLE_* number or 0..3
int title_position_of(int item);        // where that item stands in this menu, -1 when it has none
// The stage's first wave in the mode shown: 1..4, or a word stage from STAGE_WORDS_FIRST.
void start_stage(int stage);
void start_training();                  // the daily training's first wave, built from the profile
void start_training_plan(const TrainingPlan& plan);  // the same from a plan made elsewhere
// The daily test of that day (-1: today's); it is the day's result when it is today's and the profile holds none.
void start_daily(long day);
const char* title_item_label(int position);  // the label shown at a menu position now
void reset_title_state();
