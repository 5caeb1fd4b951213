// The records' first page: per stage and mode the clears, best speed, fastest clear and last day
// played; below, the day streak, today's practice and the runs stored.
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

constexpr int ROW_TOP = RECORDS_TOP + 4;
constexpr int ROW_H = 25;
constexpr int COLUMN_X[6] = {RECORDS_X1 + 20, RECORDS_X1 + 100, RECORDS_X1 + 190, RECORDS_X1 + 262,
                             RECORDS_X1 + 378, RECORDS_X1 + 486};

static void format_day(char* out, size_t size, long day) {
  if (day < 0) {
    std::snprintf(out, size, "-");
    return;
  }
  int y = 0, m = 0, d = 0;
  day_to_date(day, y, m, d);
  std::snprintf(out, size, "%04d/%02d/%02d", y, m, d);
}

static void draw_table() {
  const int washi = washi_colour();
  const char* heads[6] = {tr("ステージ"), tr("モード"),     tr("クリア"),
                          tr("最高の速さ"), tr("最速クリア"), tr("最後のプレイ")};
  for (int c = 0; c < 6; c++) draw_text(COLUMN_X[c], ROW_TOP, heads[c], gold_colour(), font_main, 0);
  for (int s = 0; s < 4; s++) {
    for (int mode = 1; mode >= 0; mode--) {
      const StoreBest& b = records_view.bests[s][mode];
      const int y = ROW_TOP + ROW_H * (1 + 2 * s + (1 - mode));
      char cells[6][40];
      std::snprintf(cells[0], sizeof cells[0], "STAGE%d", s + 1);
      std::snprintf(cells[1], sizeof cells[1], "%s", mode ? "NORMAL" : "PRACTICE");
      std::snprintf(cells[2], sizeof cells[2], "%d", b.clears);
      if (b.best_speed < 0) std::snprintf(cells[3], sizeof cells[3], "-");
      else std::snprintf(cells[3], sizeof cells[3], tr("%.1f打/秒"), b.best_speed);
      if (b.fastest_clear < 0) std::snprintf(cells[4], sizeof cells[4], "-");
      else std::snprintf(cells[4], sizeof cells[4], tr("%.1f秒"), b.fastest_clear);
      format_day(cells[5], sizeof cells[5], b.last_played_day);
      for (int c = 0; c < 6; c++) draw_text(COLUMN_X[c], y, cells[c], washi, font_main, 0);
    }
  }
}

static void draw_habits() {
  const RecordsView& v = records_view;
  const int washi = washi_colour();
  const int y = ROW_TOP + ROW_H * 9 + 14;
  draw_rect(RECORDS_X1 + 16, y - 8, RECORDS_X2 - 16, y - 7, make_colour(112, 90, 44), 1);
  if (!v.profile) {
    draw_text(COLUMN_X[0], y + 8, tr("記録はありません（プロファイルを使っていません）"), washi, font_main, 0);
    return;
  }
  char line[128];
  draw_text(COLUMN_X[0], y, tr("連続プレイ"), gold_colour(), font_main, 0);
  if (v.forgiven > 0)
    std::snprintf(line, sizeof line, tr("%d日（休み%d日）"), v.streak, v.forgiven);
  else
    std::snprintf(line, sizeof line, tr("%d日"), v.streak);
  draw_text(COLUMN_X[2], y, line, washi, font_main, 0);
  draw_text(COLUMN_X[0], y + ROW_H, tr("今日の練習"), gold_colour(), font_main, 0);
  const long seconds = (long)(v.today_seconds + 0.5);
  std::snprintf(line, sizeof line, tr("%ld分%02ld秒"), seconds / 60, seconds % 60);
  draw_text(COLUMN_X[2], y + ROW_H, line, washi, font_main, 0);
  draw_text(COLUMN_X[0], y + 2 * ROW_H, tr("これまでのプレイ"), gold_colour(), font_main, 0);
  std::snprintf(line, sizeof line, tr("%ld回"), v.runs);
  draw_text(COLUMN_X[2], y + 2 * ROW_H, line, washi, font_main, 0);
  // The streak's rule, quiet at the row's far end.
  const char* rule = tr("1日の休みは週に1度まで許します");
  const int w = text_width(rule, (int)std::strlen(rule), font_main);
  draw_text(RECORDS_X2 - 16 - w, y, rule, make_colour(150, 144, 130), font_main, 0);
}

void draw_bests_page() {
  draw_table();
  draw_habits();
}
