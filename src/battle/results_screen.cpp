// The results of a whole stage run: drawn each frame of the last victory, its figures read from the
// run's tallies and the bests the run record compared it with.
#include "battle/results_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "battle/typing_panel.h"
#include "platform/platform.h"
#include "shared/difficulty.h"
#include "shared/run_state.h"
#include "progress/run_record.h"
#include "progress/score.h"
#include "typing/typing_stats.h"

namespace {
// Speeds in keys per second and accuracies as fractions, one slot for each of five waves:
// note_won_wave fills slot waves_won - 1, and draw_wave_chart scales the speeds into bars. Slots
// not yet filled stay zero.
struct ResultsState {
  double wave_speed[5] = {};
  double wave_accuracy[5] = {};
};
ResultsState results;

constexpr int BANNER_Y1 = 36, BANNER_Y2 = 92;
constexpr int FIGURES_X1 = 48, FIGURES_X2 = 420, FIGURES_Y1 = 112, FIGURES_Y2 = 400;
constexpr int RANK_X1 = 448, RANK_X2 = 592, RANK_Y1 = 112, RANK_Y2 = 256;
// Bars 40 wide every 62 pixels leave gaps of 22; the fifth ends at 96 + 4 * 62 + 40 = 384.
constexpr int CHART_X = 96, CHART_Y1 = 268, CHART_Y2 = 372, BAR_W = 40, BAR_PITCH = 62;
constexpr int SLIDE_FRAMES = 24;

int gold() { return make_colour(224, 179, 74); }
int washi() { return make_colour(243, 234, 211); }
int panel_ink() { return make_colour(27, 27, 31); }

void centred(int x1, int x2, int y, const char* text, int colour, int font) {
  const int w = text_width(text, (int)std::strlen(text), font);
  draw_text((x1 + x2 - w) / 2, y, text, colour, font, 0);
}

// The outline goes on after the fill, which would otherwise cover it.
void panel(int x1, int y1, int x2, int y2) {
  draw_rect(x1, y1, x2, y2, panel_ink(), 1);
  draw_rect(x1, y1, x2, y2, gold(), 0);
}

void draw_figures() {
  panel(FIGURES_X1, FIGURES_Y1, FIGURES_X2, FIGURES_Y2);
  char line[128];
  const int x = FIGURES_X1 + 20;
  // tally_speed counts by the second, hence the 60 here and for the previous best below.
  const std::string speed = speed_in_units(60 * tally_speed(run_tally));
  draw_text(x, FIGURES_Y1 + 14, speed.c_str(), washi(), font_menu, 0);
  // A previous speed of zero stands for no best yet, and gets its own wording.
  if (best_news.previous_speed > 0)
    std::snprintf(line, sizeof line, tr("これまでの自己ベスト %.0f打鍵/分"), 60 * best_news.previous_speed);
  else
    std::snprintf(line, sizeof line, "%s", tr("自己ベストはまだありません"));
  draw_text(x + 16, FIGURES_Y1 + 40, line, make_colour(200, 194, 180), font_main, 0);
  std::snprintf(line, sizeof line, tr("正確さ %.0f%%   ミス数 %d"), 100 * tally_accuracy(run_tally), run_tally.misses);
  draw_text(x, FIGURES_Y1 + 70, line, washi(), font_menu, 0);
  std::snprintf(line, sizeof line, tr("自己ベストになるのは正確さ%d%%以上の速さ"), 90);
  draw_text(x + 16, FIGURES_Y1 + 96, line, make_colour(200, 194, 180), font_main, 0);
}

// Each wave's keys per minute as a bar, the fastest in gold; its accuracy under it.
void draw_wave_chart() {
  // The floor of 0.1 keeps the division below from dividing by zero; with every speed at zero, the
  // bars have no height and none turns gold.
  const double top = std::max(0.1, *std::max_element(results.wave_speed, results.wave_speed + 5));
  draw_text(CHART_X - 32, CHART_Y1 - 24, tr("戦いごとの速さ（打鍵/分）"), gold(), font_main, 0);
  draw_rect(CHART_X - 8, CHART_Y2, CHART_X + 5 * BAR_PITCH - 14, CHART_Y2 + 1, washi(), 1);
  for (int w = 0; w < 5; w++) {
    const int x = CHART_X + w * BAR_PITCH;
    // The fastest bar is 372 - 268 - 26 = 78 pixels high, the 26 leaving room for its label. With
    // a top of 5 keys per second, a wave at 4 gets 78 * 4 / 5 = 62.4, rounded to 62.
    const int h = (int)std::lround((CHART_Y2 - CHART_Y1 - 26) * results.wave_speed[w] / top);
    // Waves that tie for the top speed are all gold.
    const bool fastest = results.wave_speed[w] >= top;
    draw_rect(x, CHART_Y2 - h, x + BAR_W, CHART_Y2, fastest ? gold() : make_colour(150, 140, 120), 1);
    char label[32];
    std::snprintf(label, sizeof label, "%.0f", 60 * results.wave_speed[w]);
    centred(x, x + BAR_W, CHART_Y2 - h - 26, label, washi(), font_main);
    std::snprintf(label, sizeof label, "%d", w + 1);
    centred(x, x + BAR_W, CHART_Y2 + 4, label, washi(), font_main);
  }
}

// The run's rank, large, with its score under it (progress/score.h) and the level it was played at
// unless normal, since its bests are that level's.
void draw_rank() {
  panel(RANK_X1, RANK_Y1, RANK_X2, RANK_Y2);
  // Takes presses, correct presses and seconds; the fight's frames count as sixtieths of a second.
  const double score = run_score(run_tally.presses, run_tally.presses - run_tally.misses, run_tally.fight_frames / 60.0);
  centred(RANK_X1, RANK_X2, RANK_Y1 + 12, tr("ランク"), gold(), font_main);
  centred(RANK_X1, RANK_X2, RANK_Y1 + 52, run_rank(score), gold(), font_menu);
  char line[64];
  std::snprintf(line, sizeof line, tr("スコア %.0f"), score);
  centred(RANK_X1, RANK_X2, RANK_Y1 + 100, line, washi(), font_main);
  // Leaves early at normal level, so anything meant for every level must be drawn above this.
  if (level_played() == DIFFICULTY_NORMAL) return;
  // TRANSLATORS: %s is the level's name.
  std::snprintf(line, sizeof line, tr("難易度 %s"), difficulty_name(level_played()));
  centred(RANK_X1, RANK_X2, RANK_Y1 + 122, line, gold(), font_main);
}

// 自己ベスト更新 (初クリア！ the first time) slides in from the right and then glows, its plate brightening and fading.
void draw_new_best(int frame) {
  // Any one of the four flags brings up the plate; a first clear takes precedence in its wording.
  if (!best_news.faster && !best_news.quicker && !best_news.higher && !best_news.first_clear) return;
  const char* text = best_news.first_clear ? tr("初クリア！") : tr("自己ベスト更新");
  const int w = text_width(text, (int)std::strlen(text), font_menu);
  const int t = std::min(frame, SLIDE_FRAMES);
  const int left = RANK_X1 + (RANK_X2 - RANK_X1 - w) / 2;
  // The distance left shrinks as a square, so the slide slows as it arrives: all of it at frame 0,
  // a quarter at frame 12, none from frame 24 on. Multiplying before dividing keeps the integer
  // steps fine.
  const int x = left + (SCREEN_W - left) * (SLIDE_FRAMES - t) * (SLIDE_FRAMES - t) / (SLIDE_FRAMES * SLIDE_FRAMES);
  // The cosine starts at its peak when the slide ends, so the glow carries on from 1.0 without a
  // jump, then swings between 0 and 1 about every 52 frames.
  const double glow = frame < SLIDE_FRAMES ? 1.0 : 0.5 + 0.5 * std::cos((frame - SLIDE_FRAMES) * 0.12);
  const int red = 150 + (int)(56 * glow);
  draw_rect(x - 12, 290, x + w + 12, 326, make_colour(red, 40 + (int)(12 * glow), 24), 1);
  draw_text(x, 297, text, washi(), font_menu, 0);
}
}  // namespace

// Call it after the fight has raised waves_won, while wave_tally still holds that wave: the first
// win arrives as 1 and goes to slot 0. The range check keeps the index inside the arrays.
void note_won_wave() {
  if (waves_won < 1 || waves_won > 5) return;
  // A run's first win clears the previous run's figures, so its bars can't linger in the chart.
  if (waves_won == 1) results = {};
  results.wave_speed[waves_won - 1] = tally_speed(wave_tally);
  results.wave_accuracy[waves_won - 1] = tally_accuracy(wave_tally);
}

// The frame number drives only the new-best plate; everything else is redrawn alike each time. The
// veil must come first, and blending is switched off after it so that the panels and text are
// opaque.
void draw_results_screen(int frame) {
  set_blend(DX_BLENDMODE_ALPHA, 150);
  draw_rect(0, 0, SCREEN_W, SCREEN_H, make_colour(8, 6, 10), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(0, BANNER_Y1, SCREEN_W, BANNER_Y2, make_colour(168, 36, 22), 1);  // deep enough for washi letters
  draw_rect(0, BANNER_Y1 + 3, SCREEN_W, BANNER_Y1 + 4, gold(), 1);
  draw_rect(0, BANNER_Y2 - 4, SCREEN_W, BANNER_Y2 - 3, gold(), 1);
  centred(0, SCREEN_W, BANNER_Y1 + 17, tr("ステージクリア"), washi(), font_menu);
  draw_figures();
  draw_wave_chart();
  draw_rank();
  draw_new_best(frame);
  draw_text(0, 460, tr("【決定】SPACE　タイトルへ"), colour_help, font_main, 0);
}

void reset_results_screen_state() { results = {}; }
