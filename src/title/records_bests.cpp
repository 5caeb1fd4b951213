// The records' first page: per stage and mode the clears, best speed (and a word stage's best words per
// minute), fastest clear and last day played; below, the day streak (with a daily goal, its days marked),
// today's practice and the runs stored.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "platform/platform.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

constexpr int ROW_TOP = RECORDS_TOP + 4;
constexpr int ROW_H = 18;
constexpr int COLUMNS = 7;
constexpr int TABLE_X1 = RECORDS_X1 + 20, TABLE_X2 = RECORDS_X2 - 16;
constexpr int HABITS_VALUE_X = RECORDS_X1 + 190;
constexpr int HABITS_SECOND_X = RECORDS_X1 + 330;  // the second figure on a habits line


// The word stages under the names the title gives them.

// One row per stage and mode, and one for the daily training (s past the stages); words per minute only
// for the word stages (blank for the others).
static void draw_table() {
  const int washi = washi_colour();
  constexpr int ROWS = 2 * RECORDS_STAGES + 1;
  char cells[ROWS][COLUMNS][40];
  for (int s = 0; s <= RECORDS_STAGES; s++)
    for (int mode = 1; mode >= (s < RECORDS_STAGES ? 0 : 1); mode--) {
      const bool training = s == RECORDS_STAGES;
      const StoreBest& b = training ? records_view.training : records_view.bests[s][mode];
      char(&c)[COLUMNS][40] = cells[2 * s + (1 - mode)];
      const bool words = !training && is_word_stage(RECORDS_STAGE_OF[s]);
      std::snprintf(c[0], sizeof c[0], "%s", training ? tr("特訓") : records_stage_name(RECORDS_STAGE_OF[s]).c_str());
      std::snprintf(c[1], sizeof c[1], "%s", training ? "-" : mode ? "NORMAL" : "PRACTICE");
      std::snprintf(c[2], sizeof c[2], "%d", b.clears);
      if (b.best_speed < 0) std::snprintf(c[3], sizeof c[3], "-");
      else std::snprintf(c[3], sizeof c[3], tr("%.0f打鍵/分"), 60 * b.best_speed);
      if (!words) c[4][0] = 0;
      else if (b.best_words_per_minute < 0) std::snprintf(c[4], sizeof c[4], "-");
      else std::snprintf(c[4], sizeof c[4], tr("%.1f語/分"), b.best_words_per_minute);
      if (b.fastest_clear < 0) std::snprintf(c[5], sizeof c[5], "-");
      else std::snprintf(c[5], sizeof c[5], tr("%.1f秒"), b.fastest_clear);
      format_record_day(c[6], sizeof c[6], b.last_played_day);
    }
  const char* heads[COLUMNS] = {tr("ステージ"),   tr("モード"),     tr("クリア"),      tr("最高の速さ"),
                                tr("言葉の速さ"), tr("最速クリア"), tr("最後のプレイ")};
  // Each column as wide as its widest text, in either language; what is left is shared between them.
  int widths[COLUMNS], total = 0;
  for (int c = 0; c < COLUMNS; c++) {
    widths[c] = records_text_width(heads[c]);
    for (int r = 0; r < ROWS; r++) widths[c] = std::max(widths[c], records_text_width(cells[r][c]));
    total += widths[c];
  }
  const int gap = std::max(4, (TABLE_X2 - TABLE_X1 - total) / (COLUMNS - 1));
  int x[COLUMNS];
  for (int c = 0; c < COLUMNS; c++) x[c] = c ? x[c - 1] + widths[c - 1] + gap : TABLE_X1;
  for (int c = 0; c < COLUMNS; c++) draw_text(x[c], ROW_TOP, heads[c], gold_colour(), font_main, 0);
  for (int r = 0; r < ROWS; r++)
    for (int c = 0; c < COLUMNS; c++) draw_text(x[c], ROW_TOP + ROW_H * (1 + r), cells[r][c], washi, font_main, 0);
}

constexpr int MARK_PITCH = 11;  // a day of the streak's marks, 8 px wide

// The streak's latest days from `x` rightwards to `x_end`, oldest first: a day whose goal was met filled
// in gold, a day played short of it outlined, the day forgiven a dash. How many fit; the newest always.
static void draw_streak_marks(int x, int x_end, int y) {
  const std::vector<StreakDay>& days = records_view.streak_days;
  const int fit = std::min((int)days.size(), std::max(0, (x_end - x) / MARK_PITCH));
  const int quiet = make_colour(150, 144, 130);
  for (int i = fit - 1; i >= 0; i--, x += MARK_PITCH) {
    const StreakDay& d = days[i];
    if (d.met) draw_rect(x, y + 4, x + MARK_PITCH - 3, y + 16, gold_colour(), 1);
    else if (d.played) draw_rect(x, y + 4, x + MARK_PITCH - 3, y + 16, quiet, 0);
    else draw_rect(x, y + 14, x + MARK_PITCH - 3, y + 16, quiet, 1);
  }
}

static void draw_habits() {
  const RecordsView& v = records_view;
  const int washi = washi_colour();
  const int y = ROW_TOP + ROW_H * (2 + 2 * RECORDS_STAGES) + 12;
  draw_rect(RECORDS_X1 + 16, y - 8, RECORDS_X2 - 16, y - 7, make_colour(112, 90, 44), 1);
  if (!v.profile) {
    draw_text(TABLE_X1, y + 8, tr("記録はありません（プロファイルを使っていません）"), washi, font_main, 0);
    return;
  }
  char line[128];
  draw_text(TABLE_X1, y, tr("連続プレイ"), gold_colour(), font_main, 0);
  if (v.forgiven > 0)
    std::snprintf(line, sizeof line, tr("%d日（休み%d日）"), v.streak, v.forgiven);
  else
    std::snprintf(line, sizeof line, tr("%d日"), v.streak);
  draw_text(HABITS_VALUE_X, y, line, washi, font_main, 0);
  const int streak_end = HABITS_VALUE_X + records_text_width(line);
  draw_text(TABLE_X1, y + ROW_H, tr("今日の練習"), gold_colour(), font_main, 0);
  const long seconds = (long)(v.today_seconds + 0.5);
  std::snprintf(line, sizeof line, tr("%ld分%02ld秒"), seconds / 60, seconds % 60);
  draw_text(HABITS_VALUE_X, y + ROW_H, line, washi, font_main, 0);
  const char* runs_label = tr("これまでのプレイ");
  draw_text(HABITS_SECOND_X, y + ROW_H, runs_label, gold_colour(), font_main, 0);
  std::snprintf(line, sizeof line, tr("%ld回"), v.runs);
  const int runs_x = HABITS_SECOND_X + records_text_width(runs_label) + 16;
  draw_text(runs_x, y + ROW_H, line, washi, font_main, 0);
  const int runs_end = runs_x + records_text_width(line);
  // The streak's rule, quiet at the row's far end; shorter beside the marks of a daily goal.
  const bool marks = v.goal_minutes > 0 && !v.streak_days.empty();
  const char* rule = marks ? tr("休みは週に1日まで") : tr("1日の休みは週に1度まで許します");
  const int rule_x = TABLE_X2 - records_text_width(rule);
  draw_text(rule_x, y, rule, make_colour(150, 144, 130), font_main, 0);
  if (!marks) return;
  draw_streak_marks(streak_end + 12, rule_x - 12, y);
  // What the gold marks say, under them at the far end of the second line, where the runs leave room.
  // TRANSLATORS: the legend of the streak's gold marks: the days whose daily goal was met. Short.
  const char* met = tr("達成");
  const int met_x = TABLE_X2 - records_text_width(met);
  if (met_x - MARK_PITCH - 2 < runs_end + 8) return;
  draw_rect(met_x - MARK_PITCH - 2, y + ROW_H + 4, met_x - 5, y + ROW_H + 16, gold_colour(), 1);
  draw_text(met_x, y + ROW_H, met, make_colour(150, 144, 130), font_main, 0);
}

void draw_bests_page() {
  draw_table();
  draw_habits();
}
