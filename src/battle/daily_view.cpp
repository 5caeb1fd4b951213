// The daily test's result panel, in the typist's panel's place and colours, wide enough for the line to share.
#include "battle/daily_view.h"

#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/daily.h"
#include "shared/keyboard.h"

// Lays a finished daily test's figures over the screen as five centred lines on a translucent
// panel, and copies its share line on a key press. Both functions do nothing until daily_result is
// ready. The copy sets daily_result.copied, which turns the panel's last line from the key hint
// into a confirmation.
constexpr int PANEL_TOP = 300;
constexpr int PANEL_X1 = 12, PANEL_X2 = 628;
constexpr int LINE_H = 20;

static void centred(int y, const char* text, int colour) {
  const int w = text_width(text, (int)std::strlen(text), font_main);
  draw_text((SCREEN_W - w) >> 1, y, text, colour, font_main, 0);
}

void draw_daily_result() {
  if (!daily_result.ready) return;
  const int gold = make_colour(224, 179, 74), washi = make_colour(243, 234, 211);
  const int y2 = PANEL_TOP + 8 + LINE_H * 5;
  set_blend(DX_BLENDMODE_ALPHA, 176);
  draw_rect(PANEL_X1, PANEL_TOP, PANEL_X2, y2, make_colour(27, 27, 31), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(PANEL_X1, PANEL_TOP, PANEL_X2, y2, gold, 0);

  // One buffer serves three lines in turn, so each must be drawn before the next is written.
  char line[160];
  // TRANSLATORS: %s is the test's date, YYYY-MM-DD.
  std::snprintf(line, sizeof line, daily_test.counts ? tr("腕試し %s　今日の成績") : tr("腕試し %s　練習（成績にならない）"),
                date_text(daily_test.day).c_str());
  centred(PANEL_TOP + 4, line, gold);
  const RunScore& s = daily_result.score;
  std::snprintf(line, sizeof line, tr("得点 %d　ランク %s"), s.score, s.rank);
  centred(PANEL_TOP + 4 + LINE_H, line, washi);
  // Accuracy is a fraction, so 0.975 shows as 97.5%.
  std::snprintf(line, sizeof line, tr("%.0f打鍵/分   正確さ %.1f%%"), s.keys_per_minute, 100 * s.accuracy);
  centred(PANEL_TOP + 4 + LINE_H * 2, line, washi);
  centred(PANEL_TOP + 4 + LINE_H * 3, daily_result.share.c_str(), washi);
  centred(PANEL_TOP + 4 + LINE_H * 4, daily_result.copied ? tr("コピーしました") : tr("【C】で共有用の一行をコピー（標準出力にも表示）"),
          make_colour(150, 144, 130));
}

void copy_share_line_on_key() {
  // A hold count of 1 lets a held key copy once, not every frame.
  if (!daily_result.ready || key_hold[KEY_C] != 1) return;
  copy_text(daily_result.share.c_str());
  daily_result.copied = true;
}
