// The daily goal's progress on the title, right of the menu's scroll: today's minutes of practice
// against the goal, and once it is met a word that says so. Only with a goal set.
#include "title/goal_badge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/daily_goal.h"
#include "title/title.h"

constexpr int BADGE_X2 = 632;  // the scroll ends at 480: the picture's mountains lie between
constexpr int BADGE_Y1 = TITLE_MENU_TOP - 2;
constexpr int BADGE_LINE_H = 20;

static int width_of(const char* text) { return text_width(text, (int)std::strlen(text), font_main); }

void draw_goal_badge() {
  const GoalToday g = goal_today();
  if (!g.shown) return;
  char minutes[64];
  // TRANSLATORS: today's minutes of practice over the daily goal's, on the title.
  std::snprintf(minutes, sizeof minutes, tr("%d/%d分"), g.minutes, g.goal);
  const char* lines[3] = {tr("今日の練習"), minutes, g.met ? tr("目標達成") : nullptr};
  const int count = g.met ? 3 : 2;
  int w = 0;
  constexpr int MARK_W = 12;  // the gold mark before 目標達成, as RECORDS marks the days met
  for (int i = 0; i < count; i++) w = std::max(w, width_of(lines[i]) + (i == 2 ? MARK_W : 0));
  const int x1 = BADGE_X2 - w - 20, y2 = BADGE_Y1 + 8 + BADGE_LINE_H * count;
  const int gold = make_colour(224, 179, 74), washi = make_colour(243, 234, 211);
  // Ink under the letters, whatever the picture holds there; a gold rim once the goal is met.
  set_blend(DX_BLENDMODE_ALPHA, 208);
  draw_rect(x1, BADGE_Y1, BADGE_X2, y2, make_colour(27, 27, 31), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(x1, BADGE_Y1, BADGE_X2, y2, g.met ? gold : make_colour(112, 90, 44), 0);
  for (int i = 0; i < count; i++) {
    const int line_w = width_of(lines[i]) + (i == 2 ? MARK_W : 0);
    const int x = (x1 + BADGE_X2 - line_w) / 2, y = BADGE_Y1 + 4 + BADGE_LINE_H * i;
    if (i == 2) draw_rect(x, y + 4, x + MARK_W - 4, y + 16, gold, 1);
    draw_text(x + (i == 2 ? MARK_W : 0), y, lines[i], i == 1 ? washi : gold, font_main, 0);
  }
}
