// The ghost's bar in the sky above the fight, where no enemy stands, its label before it, and its lead on
// the victory screen.
#include "battle/ghost_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/assets.h"
#include "combatants/fight_feel.h"
#include "platform/platform.h"
#include "progress/ghost.h"
#include "progress/run_record.h"
#include "shared/run_state.h"

constexpr int BAR_X1 = 280, BAR_X2 = 500, BAR_Y = 10, BAR_H = 6;  // clear of the FPS readout and the pine
constexpr int LEAD_Y = 114;  // above the victory's verdict and its plate
constexpr int RESULTS_LEAD_Y = 456;  // the results screen's bottom line, right of its key hint

// The label as last written and measured: measuring a text every frame cost more than the rest of the bar.
struct GhostLabel {
  int beaten = -1, wave = -1, font = -1;
  const char* format = nullptr;  // the language's, as tr gave it
  char text[64] = {};
  int width = 0;
};
static GhostLabel label;

static int bar_x(int beaten, int total) { return BAR_X1 + (BAR_X2 - BAR_X1) * std::min(beaten, total) / std::max(total, 1); }

void draw_ghost_bar() {
  if (!ghost.on || !fight_feel_on()) return;
  const int total = (int)ghost.falls.size();
  const int gold = make_colour(224, 179, 74);
  set_blend(DX_BLENDMODE_ALPHA, 150);
  draw_rect(BAR_X1, BAR_Y, BAR_X2, BAR_Y + BAR_H, make_colour(27, 27, 31), 1);
  // The shadow's share of the way, then ours over it as a gold tick.
  const int shadow = bar_x(ghost.beaten, total);
  draw_rect(BAR_X1, BAR_Y, shadow, BAR_Y + BAR_H, make_colour(120, 110, 150), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(shadow - 1, BAR_Y - 3, shadow + 1, BAR_Y + BAR_H + 3, make_colour(200, 190, 230), 1);
  const int ours = bar_x(run_enemies_beaten(), total);
  draw_rect(ours - 1, BAR_Y - 3, ours + 1, BAR_Y + BAR_H + 3, gold, 1);
  // TRANSLATORS: the ghost of the player's best: enemies it had beaten by now, and its wave. Short.
  const char* format = tr("影 %d体・第%d戦");
  if (label.beaten != ghost.beaten || label.wave != ghost.wave || label.format != format || label.font != font_main) {
    label.beaten = ghost.beaten;
    label.wave = ghost.wave;
    label.format = format;
    label.font = font_main;
    std::snprintf(label.text, sizeof label.text, format, ghost.beaten, ghost.wave);
    label.width = text_width(label.text, (int)std::strlen(label.text), font_main);
  }
  draw_text(BAR_X1 - 8 - label.width, BAR_Y - 5, label.text, make_colour(200, 190, 230), font_main, 0);
}

void draw_ghost_lead(bool on_results) {
  if (!ghost.on || !ghost.lead_known || ghost.lead_wave != waves_won || !fight_feel_on()) return;
  char text[64];
  const double s = std::abs(ghost.lead_ms) / 1000.0;
  if (ghost.lead_ms >= 0) std::snprintf(text, sizeof text, tr("自己ベストより %.1f 秒先"), s);
  else std::snprintf(text, sizeof text, tr("自己ベストより %.1f 秒遅れ"), s);
  const int w = text_width(text, (int)std::strlen(text), font_main);
  // On a dark plate, as the verdict: the sky behind can be bright.
  const int x = on_results ? SCREEN_W - 8 - w : (SCREEN_W - w) >> 1, y = on_results ? RESULTS_LEAD_Y : LEAD_Y;
  set_blend(DX_BLENDMODE_ALPHA, 200);
  draw_rect(x - 10, y - 7, x + w + 10, y + 23, colour_near_black, 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_text(x, y, text, ghost.lead_ms >= 0 ? make_colour(224, 179, 74) : make_colour(200, 190, 230),
            font_main, 0);
}

void reset_ghost_view_state() { label = GhostLabel{}; }
