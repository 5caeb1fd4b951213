// The personal bests as a table, one row per stage and mode.
#include "title/records_screen.h"

#include <cstdio>

#include "assets/assets.h"
#include "platform/platform.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"
#include "title/screen_frame.h"

constexpr int ROW_TOP = 140;
constexpr int ROW_H = 26;
constexpr int COLUMN_X[5] = {PANEL_X1 + 16, PANEL_X1 + 96, PANEL_X1 + 176, PANEL_X1 + 256, PANEL_X1 + 360};

static StoreBest bests[4][2];  // [stage - 1][normal_mode], read when the screen opens
static long runs_stored = -1;
static bool records_read = false;  // read as the screen opens, not every frame

static void read_records() {
  for (int s = 0; s < 4; s++)
    for (int mode = 0; mode < 2; mode++) bests[s][mode] = store_best(s + 1, mode);
  runs_stored = store_run_count();
}

void records_step() {
  if (!records_read) read_records();
  records_read = true;

  draw_screen_frame(tr("記録"), tr("【戻る】SPACE, ESC"));
  const int washi = washi_colour();
  const int gold = gold_colour();
  const char* heads[5] = {tr("ステージ"), tr("モード"), tr("クリア"), tr("最高の速さ"), tr("最速クリア")};
  for (int c = 0; c < 5; c++) draw_text(COLUMN_X[c], ROW_TOP, heads[c], gold, font_main, 0);
  for (int s = 0; s < 4; s++) {
    for (int mode = 1; mode >= 0; mode--) {
      const StoreBest& b = bests[s][mode];
      const int y = ROW_TOP + ROW_H * (1 + 2 * s + (1 - mode));
      char cells[5][32];
      std::snprintf(cells[0], sizeof cells[0], "STAGE%d", s + 1);
      std::snprintf(cells[1], sizeof cells[1], "%s", mode ? "NORMAL" : "PRACTICE");
      std::snprintf(cells[2], sizeof cells[2], "%d", b.clears);
      if (b.best_speed < 0) std::snprintf(cells[3], sizeof cells[3], "-");
      else std::snprintf(cells[3], sizeof cells[3], tr("%.1f打/秒"), b.best_speed);
      if (b.fastest_clear < 0) std::snprintf(cells[4], sizeof cells[4], "-");
      else std::snprintf(cells[4], sizeof cells[4], tr("%.1f秒"), b.fastest_clear);
      for (int c = 0; c < 5; c++) draw_text(COLUMN_X[c], y, cells[c], washi, font_main, 0);
    }
  }
  const char* footnote = runs_stored < 0 ? tr("記録はありません（プロファイルを使っていません）") : nullptr;
  char count[64];
  if (!footnote) {
    std::snprintf(count, sizeof count, tr("これまでのプレイ %ld回"), runs_stored);
    footnote = count;
  }
  draw_text(COLUMN_X[0], PANEL_Y2 - 28, footnote, washi, font_main, 0);

  if (confirm_just_pressed() || key_hold[KEY_ESC] == 1) {
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    scene = SCENE_TITLE;
    records_read = false;
  }
}

void reset_records_screen_state() { records_read = false; }
