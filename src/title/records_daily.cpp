// The records' daily-test page: the last thirty days in two columns, each day's result (its first attempt
// on the day) and the best of all its attempts, by score.
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/daily.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

// Draws a fixed grid of calendar days from records_view, or a single message when there is no
// profile. One pass counts back from today while a second index moves through the stored days, so
// a day without an attempt keeps its row, dimmed and dashed. Nothing is loaded here: the view must
// be filled before the call.
constexpr int ROW_TOP = RECORDS_TOP + 4;
constexpr int ROW_H = 19;
// The day count must be even: an odd one would push the last day into a third column.
constexpr int ROWS = DAILY_RECORD_DAYS / 2;
constexpr int COLUMN_W = (RECORDS_X2 - RECORDS_X1 - 40) / 2;
constexpr int DATE_W = 100, RESULT_W = 124;

static void score_text(char* out, size_t size, const RunScore& s) { std::snprintf(out, size, "%d %s", s.score, s.rank); }

void draw_daily_page() {
  const RecordsView& v = records_view;
  const int washi = washi_colour(), quiet = make_colour(150, 144, 130);
  if (!v.profile) {
    draw_text(RECORDS_X1 + 20, ROW_TOP, tr("記録はありません（プロファイルを使っていません）"), washi, font_main, 0);
    return;
  }
  for (int c = 0; c < 2; c++) {
    const int x = RECORDS_X1 + 20 + c * (COLUMN_W + 8);
    draw_text(x, ROW_TOP, tr("日付"), gold_colour(), font_main, 0);
    draw_text(x + DATE_W, ROW_TOP, tr("その日の成績"), gold_colour(), font_main, 0);
    draw_text(x + DATE_W + RESULT_W, ROW_TOP, tr("ベスト"), gold_colour(), font_main, 0);
  }
  // Relies on v.daily running newest first, as the index never goes back; entries dated after
  // today are passed over.
  size_t next = 0;  // the newest attempted day not yet drawn
  for (int i = 0; i < DAILY_RECORD_DAYS; i++) {
    const long day = v.today - i;
    const int x = RECORDS_X1 + 20 + (i / ROWS) * (COLUMN_W + 8);
    // Row 0 is the heads'. With 30 days, i = 17 falls in the second column, third row down: y =
    // 104 + 19 * 3 = 161.
    const int y = ROW_TOP + ROW_H * (1 + i % ROWS);
    while (next < v.daily.size() && v.daily[next].day > day) next++;
    const DailyDay* d = next < v.daily.size() && v.daily[next].day == day ? &v.daily[next] : nullptr;
    const std::string date = date_text(day);
    draw_text(x, y, date.c_str(), d ? washi : quiet, font_main, 0);
    char cell[48];
    // An attempted day may lack a result and still show its best.
    if (d && d->has_result) score_text(cell, sizeof cell, d->result);
    else std::snprintf(cell, sizeof cell, "-");
    draw_text(x + DATE_W, y, cell, d ? washi : quiet, font_main, 0);
    if (d) score_text(cell, sizeof cell, d->best);
    else std::snprintf(cell, sizeof cell, "-");
    draw_text(x + DATE_W + RESULT_W, y, cell, d ? gold_colour() : quiet, font_main, 0);
  }
  const char* rule = tr("その日に最初に挑んだ一回がその日の成績、あとは練習");
  draw_text(RECORDS_X2 - 16 - text_width(rule, (int)std::strlen(rule), font_main), ROW_TOP + ROW_H * (ROWS + 1) + 8, rule,
            quiet, font_main, 0);
}
