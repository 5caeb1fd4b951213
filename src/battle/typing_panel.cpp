// The typist's panel below the victory and defeat texts, clear of the fighter's HP bar and SP.
#include "battle/typing_panel.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/run_record.h"
#include "progress/score.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "typing/typing_stats.h"

// Below the fighter's SP readout (which ends at y 288); it grows downwards with its lines.
constexpr int PANEL_TOP = 300;
constexpr int PANEL_W = 344;
constexpr int LINE_H = 20;

static void centred(int y, const char* text, int colour) {
  const int w = text_width(text, (int)std::strlen(text), font_main);
  draw_text((SCREEN_W - w) >> 1, y, text, colour, font_main, 0);
}

static std::string weak_letters_line(const TypingTally& t) {
  int letters[3];
  bool by_misses = false;
  const int n = tally_weak_letters(t, letters, by_misses);
  if (n == 0) return "";
  std::string line = by_misses ? tr("ミスの多い字") : tr("遅かった字");
  for (int i = 0; i < n; i++) {
    char item[64];
    const int l = letters[i];
    if (by_misses) std::snprintf(item, sizeof item, "%c×%d", 'A' + l, t.letter_misses[l]);
    else std::snprintf(item, sizeof item, tr("%c %.2f秒"), 'A' + l, tally_median_frames(t, l) / 60.0);
    line += std::string("  ") + item;
  }
  return line;
}

// The letters asked and the keys pressed instead, as "N→M ×3".
static std::string confusions_line(const TypingTally& t) {
  int pairs[3][2];
  const int n = tally_top_confusions(t, pairs, 3);
  if (n == 0) return "";
  std::string line = tr("押し間違い");
  for (int i = 0; i < n; i++) {
    char item[32];
    std::snprintf(item, sizeof item, "  %c→%c ×%d", 'A' + pairs[i][0], 'A' + pairs[i][1],
                  t.confusions[pairs[i][0]][pairs[i][1]]);
    line += item;
  }
  return line;
}

std::string speed_in_units(double kpm) {
  char line[128], beside[64];
  if (std::strcmp(current_language(), "ja") == 0) std::snprintf(beside, sizeof beside, tr("（%.1f打/秒）"), kpm / 60);
  else std::snprintf(beside, sizeof beside, " (%.0f WPM)", kpm / 5);
  std::snprintf(line, sizeof line, tr("速さ %.0f打鍵/分"), kpm);
  return line + std::string(beside);
}

// Presses that struck per minute.
static std::string speed_line(const TypingTally& t) {
  return speed_in_units(keys_per_minute(t.presses - t.misses, t.fight_frames / 60.0));
}

// Kana words per minute, in a run that typed words: named for what they count, as they compare with no
// typing test's words.
static std::string words_line(const TypingTally& t) {
  if (t.words == 0) return "";
  char line[96];
  std::snprintf(line, sizeof line, tr("言葉 %d語   %.1f語/分"), t.words, tally_words_per_minute(t));
  return line;
}

void draw_typing_panel() {
  if (classic_screens) return;
  // The fifth victory has the results screen instead.
  const TypingTally& t = wave_tally;

  // No accuracy before the first press: there is nothing yet to be accurate about.
  std::string accuracy;
  if (t.presses > 0) {
    char line[128];
    // TRANSLATORS: the panel's lines hold 42 half-width characters at most.
    std::snprintf(line, sizeof line, tr("正確さ %.0f%%   ミス数 %d"), 100 * tally_accuracy(t), t.misses);
    accuracy = line;
  }
  std::vector<std::string> lines = {speed_line(t), accuracy, words_line(t), weak_letters_line(t),
                                    confusions_line(t)};
  std::erase(lines, std::string());

  // Ink, a little see-through, with a gold rim: the art's colours for a scroll of figures.
  const int x1 = (SCREEN_W - PANEL_W) >> 1;
  const int y2 = PANEL_TOP + 6 + LINE_H * (1 + (int)lines.size());
  set_blend(DX_BLENDMODE_ALPHA, 176);
  draw_rect(x1, PANEL_TOP, x1 + PANEL_W, y2, make_colour(27, 27, 31), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(x1, PANEL_TOP, x1 + PANEL_W, y2, make_colour(224, 179, 74), 0);

  const int washi = make_colour(243, 234, 211);
  centred(PANEL_TOP + 4, tr("この戦いの打鍵"), make_colour(224, 179, 74));
  for (size_t i = 0; i < lines.size(); i++) centred(PANEL_TOP + 4 + LINE_H * (int)(i + 1), lines[i].c_str(), washi);
}
