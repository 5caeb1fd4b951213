// The records' second page: speed and accuracy over the latest days with play, two bar charts one
// above the other, the days spread across the width, each day's median as a bar and, for speed, its
// best as a mark above it (a day's best accuracy is nearly always 100 %, so it says nothing).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

constexpr int PLOT_X1 = RECORDS_X1 + 72;
constexpr int PLOT_X2 = RECORDS_X2 - 24;
constexpr int BAR_W = 9;  // the narrowest bar, at CHART_DAYS days
constexpr int GRID_LINES = 4;  // above the axis

struct Chart {
  const char* title;
  int y1, y2;         // the plot's top and its axis
  double low, high;   // the values at the axis and at the top
  int bar_colour;
  double (*median)(const DayFigures&);
  double (*best)(const DayFigures&);  // null: no mark
  bool percent;
};

static int ink_line() { return make_colour(112, 90, 44); }
static int quiet_text() { return make_colour(150, 144, 130); }

// However many days there are, they fill the plot: a column each, its bar half as wide, up to 24 px.
static int column_w(size_t days) { return (PLOT_X2 - PLOT_X1) / (int)std::max<size_t>(days, 1); }
static int bar_w(size_t days) { return std::clamp(column_w(days) / 2, BAR_W, 24); }

static int value_y(const Chart& c, double v) {
  const double share = (std::clamp(v, c.low, c.high) - c.low) / (c.high - c.low);
  return c.y2 - (int)std::lround(share * (c.y2 - c.y1));
}

// A top for the speed axis (keys per minute) that the grid divides into round steps.
static double speed_top(const std::vector<DayFigures>& days) {
  double most = 0;
  for (const DayFigures& d : days) most = std::max(most, 60 * d.speed_best);
  for (double step : {5.0, 10.0, 25.0, 50.0, 100.0, 250.0})
    if (most <= step * GRID_LINES) return step * GRID_LINES;
  return std::ceil(most / 1000) * 1000;
}

// Accuracy lives near the top: the axis starts at the ten below the worst day, 80 % at most.
static double accuracy_floor(const std::vector<DayFigures>& days) {
  double least = 0.8;
  for (const DayFigures& d : days) least = std::min(least, d.accuracy_median);
  return std::floor(least * 10) / 10;
}

static void draw_chart(const Chart& c, const std::vector<DayFigures>& days) {
  draw_text(RECORDS_X1 + 20, c.y1 - 34, c.title, gold_colour(), font_main, 0);
  for (int g = 0; g <= GRID_LINES; g++) {
    const double v = c.low + (c.high - c.low) * g / GRID_LINES;
    const int y = value_y(c, v);
    draw_rect(PLOT_X1, y, PLOT_X2, y + 1, g ? make_colour(52, 50, 54) : ink_line(), 1);
    char label[16];
    if (c.percent) std::snprintf(label, sizeof label, "%d%%", (int)std::lround(v * 100));
    else std::snprintf(label, sizeof label, "%.0f", v);
    const int w = text_width(label, (int)std::strlen(label), font_main);
    draw_text(PLOT_X1 - 8 - w, y - 8, label, quiet_text(), font_main, 0);
  }
  draw_rect(PLOT_X1, c.y1, PLOT_X1 + 1, c.y2 + 1, ink_line(), 1);
  if (days.empty()) {
    const char* none = tr("まだ記録がありません");
    const int w = text_width(none, (int)std::strlen(none), font_main);
    draw_text((PLOT_X1 + PLOT_X2 - w) / 2, (c.y1 + c.y2) / 2 - 8, none, washi_colour(), font_main, 0);
    return;
  }
  const int column = column_w(days.size()), bar = bar_w(days.size());
  for (size_t i = 0; i < days.size(); i++) {
    const int x = PLOT_X1 + column * (int)i + (column - bar) / 2 + 1;
    const int top = value_y(c, c.median(days[i]));
    if (top < c.y2) draw_rect(x, top, x + bar, c.y2, c.bar_colour, 1);
    if (!c.best) continue;
    const int best = value_y(c, c.best(days[i]));
    draw_rect(x - 2, best - 1, x + bar + 2, best + 1, washi_colour(), 1);
  }
}

// Dates under the lower chart: the first day, then every day or every few, as their columns leave room
// (every third of 30), and the last.
static void draw_dates(const std::vector<DayFigures>& days, int y) {
  const int column = column_w(days.size());
  const size_t every = std::max(1, 48 / column + (48 % column != 0));
  for (size_t i = 0; i < days.size(); i++) {
    if (i % every != 0 && i + 1 != days.size()) continue;
    if (i + 1 == days.size() && i % every != 0 && (int)(i % every) * column < 48) continue;  // too near the label before
    int year = 0, month = 0, mday = 0;
    day_to_date(days[i].day, year, month, mday);
    char label[16];
    std::snprintf(label, sizeof label, "%d/%d", month, mday);
    const int w = text_width(label, (int)std::strlen(label), font_main);
    const int centre = PLOT_X1 + column * (int)i + column / 2 + 1;
    draw_rect(centre, y - 4, centre + 1, y - 1, ink_line(), 1);
    draw_text(centre - w / 2, y, label, quiet_text(), font_main, 0);
  }
}

static void draw_legend(int y) {
  int x = PLOT_X1;
  draw_rect(x, y + 3, x + BAR_W, y + 15, make_colour(217, 65, 43), 1);
  draw_rect(x + BAR_W + 2, y + 3, x + 2 * BAR_W + 2, y + 15, make_colour(158, 216, 230), 1);
  x += 2 * BAR_W + 8;
  const char* median = tr("その日の中央値");
  draw_text(x, y, median, quiet_text(), font_main, 0);
  x += text_width(median, (int)std::strlen(median), font_main) + 24;
  draw_rect(x, y + 7, x + BAR_W + 4, y + 9, washi_colour(), 1);
  x += BAR_W + 10;
  draw_text(x, y, tr("その日の最高"), quiet_text(), font_main, 0);
  const char* count = tr("（最近プレイした30日）");
  const int w = text_width(count, (int)std::strlen(count), font_main);
  draw_text(PLOT_X2 - w, y, count, quiet_text(), font_main, 0);
}

void draw_chart_page() {
  const std::vector<DayFigures>& days = records_view.days;
  const Chart speed{tr("速さ（打鍵/分）"),
                    RECORDS_TOP + 38,
                    RECORDS_TOP + 150,
                    0,
                    speed_top(days),
                    make_colour(217, 65, 43),
                    [](const DayFigures& d) { return 60 * d.speed_median; },
                    [](const DayFigures& d) { return 60 * d.speed_best; },
                    false};
  const Chart accuracy{tr("正確さ"),
                       RECORDS_TOP + 200,
                       RECORDS_TOP + 292,
                       accuracy_floor(days),
                       1,
                       make_colour(158, 216, 230),
                       [](const DayFigures& d) { return d.accuracy_median; },
                       nullptr,
                       true};
  draw_chart(speed, days);
  draw_chart(accuracy, days);
  draw_dates(days, accuracy.y2 + 6);
  draw_legend(RECORDS_Y2 - 26);
}
