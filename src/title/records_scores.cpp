// The records' scores page: the ten best clears of one stage and mode by score, chosen with up and down,
// at the level the screen shows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/score.h"
#include "shared/keyboard.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

constexpr int ROW_TOP = RECORDS_TOP + 4;
constexpr int ROW_H = 20;
constexpr int COLUMNS = 7;
constexpr int TABLE_X1 = RECORDS_X1 + 40, TABLE_X2 = RECORDS_X2 - 40;
constexpr int CHOICES = 2 * RECORDS_STAGES;  // each stage normal, then practice



static int stage_of(int choice) { return RECORDS_STAGE_OF[choice / 2]; }
static int mode_of(int choice) { return choice % 2 ? 0 : 1; }

static void read_top_runs() {
  RecordsView& v = records_view;
  if (!v.scores_chosen) {
    // The first stage and mode with a clear, so that a page with runs to show opens on them.
    v.scores_choice = 0;
    for (int c = 0; c < CHOICES; c++)
      if (v.bests[c / 2][mode_of(c)].clears > 0) {
        v.scores_choice = c;
        break;
      }
    v.scores_chosen = true;
  }
  v.top_runs = store_top_runs(stage_of(v.scores_choice), mode_of(v.scores_choice), v.level);
  v.top_runs_read = true;
}

static void draw_choice() {
  const int s = stage_of(records_view.scores_choice);
  char name[128];
  const std::string shown = records_stage_name(s) + "  " + (mode_of(records_view.scores_choice) ? "NORMAL" : "PRACTICE");
  // TRANSLATORS: %s is the stage and mode shown, e.g. "STAGE1  NORMAL"; the arrows choose another.
  std::snprintf(name, sizeof name, tr("【↑↓】 %s"), shown.c_str());
  draw_text((SCREEN_W - records_text_width(name)) / 2, ROW_TOP, name, gold_colour(), font_main, 0);
}

static void draw_table() {
  const RecordsView& v = records_view;
  const int washi = washi_colour();
  const int top = ROW_TOP + ROW_H + 8;
  if (v.top_runs.empty()) {
    const char* none = v.profile ? tr("まだクリアした記録はありません") : tr("記録はありません（プロファイルを使っていません）");
    draw_text((SCREEN_W - records_text_width(none)) / 2, top + 2 * ROW_H, none, washi, font_main, 0);
    return;
  }
  const int rows = (int)v.top_runs.size();
  char cells[TOP_RUNS][COLUMNS][32];
  for (int r = 0; r < rows; r++) {
    const TopRun& t = v.top_runs[r];
    char(&c)[COLUMNS][32] = cells[r];
    std::snprintf(c[0], sizeof c[0], "%d", r + 1);
    format_record_day(c[1], sizeof c[1], t.day);
    std::snprintf(c[2], sizeof c[2], "%.0f", t.score);
    std::snprintf(c[3], sizeof c[3], "%s", run_rank(t.score));
    std::snprintf(c[4], sizeof c[4], "%.0f", t.kpm);
    std::snprintf(c[5], sizeof c[5], "%.1f%%", 100 * t.accuracy);
    std::snprintf(c[6], sizeof c[6], "%d", t.misses);
  }
  const char* heads[COLUMNS] = {tr("順位"),    tr("日付"),   tr("スコア"), tr("ランク"),
                                tr("打鍵/分"), tr("正確さ"), tr("ミス数")};
  int widths[COLUMNS], total = 0;
  for (int c = 0; c < COLUMNS; c++) {
    widths[c] = records_text_width(heads[c]);
    for (int r = 0; r < rows; r++) widths[c] = std::max(widths[c], records_text_width(cells[r][c]));
    total += widths[c];
  }
  const int gap = std::max(8, (TABLE_X2 - TABLE_X1 - total) / (COLUMNS - 1));
  int x[COLUMNS];
  for (int c = 0; c < COLUMNS; c++) x[c] = c ? x[c - 1] + widths[c - 1] + gap : TABLE_X1;
  for (int c = 0; c < COLUMNS; c++) draw_text(x[c], top, heads[c], gold_colour(), font_main, 0);
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < COLUMNS; c++) {
      // Figures right-aligned under their heads, the date and the rank as they are.
      const bool figure = c != 1 && c != 3;
      const int cx = figure ? x[c] + widths[c] - records_text_width(cells[r][c]) : x[c];
      draw_text(cx, top + ROW_H * (1 + r), cells[r][c], r == 0 ? gold_colour() : washi, font_main, 0);
    }
  // The rule of the score, quiet below the table.
  const char* rule = tr("スコア = 打鍵/分 × 正確さ³（クリアした回）");
  draw_text((SCREEN_W - records_text_width(rule)) / 2, top + ROW_H * (2 + TOP_RUNS), rule, make_colour(150, 144, 130),
            font_main, 0);
}

void draw_scores_page() {
  RecordsView& v = records_view;
  if (v.profile) {
    if (key_hold[KEY_DOWN] == 1 || key_hold[KEY_UP] == 1) {
      v.scores_choice = (v.scores_choice + (key_hold[KEY_DOWN] == 1 ? 1 : CHOICES - 1)) % CHOICES;
      v.top_runs_read = false;
      play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    }
    if (!v.top_runs_read) read_top_runs();
    draw_choice();
  }
  draw_table();
}
