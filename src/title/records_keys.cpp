// The records' third page: the keyboard laid out as the practice guide lays it, each key coloured by
// the typist's recent weak-key score, with the scale's legend; the five weakest keys and the five
// commonest confusions beside each other below it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"
#include "typing/key_guide_view.h"

constexpr int GUIDE_Q = 16;  // the guide's top-left key
constexpr int KEYS_X = RECORDS_X1 + 28;
constexpr int KEYS_Y = RECORDS_TOP + 26;
constexpr int KEY_PITCH = 36;  // the guide's 24 pixels, half as large again
constexpr int KEY_SIZE = 34;
constexpr int LIST_Y = RECORDS_TOP + 190;

// Weak to strong in even steps of lightness, so the order reads without telling hues apart; none of
// them is a finger's colour from the key icons.
static const int scale_stops[5] = {0x4A2140, 0x923F3A, 0xB07A3C, 0xD4BC97, 0xF3EAD3};

// 0 the strongest end of the scale, 1 the weakest: from two thirds of the player's average time or
// less to half as long again or more (a typist's letters seldom lie further apart).
static double weakness(double score) {
  return std::clamp(0.5 + 0.5 * std::log(std::max(score, 1e-6)) / std::log(1.5), 0.0, 1.0);
}

static int scale_colour(double weak) {
  const double at = (1 - weak) * 4;
  const int i = std::min(3, (int)at);
  const double f = at - i;
  int rgb[3];
  for (int c = 0; c < 3; c++) {
    const int a = (scale_stops[i] >> (16 - 8 * c)) & 255, b = (scale_stops[i + 1] >> (16 - 8 * c)) & 255;
    rgb[c] = (int)std::lround(a + (b - a) * f);
  }
  return make_colour(rgb[0], rgb[1], rgb[2]);
}

static int ink() { return make_colour(27, 27, 31); }
static int quiet_text() { return make_colour(214, 208, 194); }
static int no_data_colour() { return make_colour(58, 56, 62); }

// Ink or washi, whichever stands further from the cap's colour (WCAG's contrast of their luminances).
static int label_colour_on(int fill) {
  auto luminance = [](int colour) {
    double sum = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; c++) {
      const double v = ((colour >> (16 - 8 * c)) & 255) / 255.0;
      sum += weight[c] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double cap = luminance(fill);
  const double on_ink = (cap + 0.05) / (luminance(ink()) + 0.05), on_washi = (luminance(washi_colour()) + 0.05) / (cap + 0.05);
  return on_ink >= on_washi ? ink() : washi_colour();
}

static void draw_cap(int x, int y, int size, int fill, const char* label, int label_colour) {
  draw_rect(x, y, x + size, y + size, ink(), 1);
  draw_rect(x + 1, y + 1, x + size - 1, y + size - 1, fill, 1);
  const int w = text_width(label, (int)std::strlen(label), font_menu);
  draw_text(x + (size - w) / 2, y + (size - 20) / 2, label, label_colour, font_menu, 0);
}

static void draw_keyboard() {
  const RecordsView& v = records_view;
  for (int l = 0; l < 26; l++) {
    int gx = 0, gy = 0;
    if (!guide_key_place(l, gx, gy)) continue;
    const int x = KEYS_X + (gx - key_guide[GUIDE_Q].x) * KEY_PITCH / 24;
    const int y = KEYS_Y + (gy - key_guide[GUIDE_Q].y) * KEY_PITCH / 24;
    const char label[2] = {(char)('A' + l), 0};
    if (v.keys[l].presses == 0) {
      draw_cap(x, y, KEY_SIZE, no_data_colour(), label, quiet_text());
      continue;
    }
    const double weak = weakness(v.keys[l].score);
    const int fill = scale_colour(weak);
    draw_cap(x, y, KEY_SIZE, fill, label, label_colour_on(fill));
  }
}

// The scale upright beside the keyboard, weak at the top as on the list below.
static void draw_legend() {
  constexpr int X = RECORDS_X1 + 498, Y = KEYS_Y, H = 80, W = 14;
  for (int i = 0; i < H; i++) draw_rect(X, Y + i, X + W, Y + i + 1, scale_colour(1 - (double)i / (H - 1)), 1);
  draw_rect(X - 1, Y - 1, X + W + 1, Y, ink(), 1);
  draw_text(X + W + 6, Y - 4, tr("苦手"), washi_colour(), font_main, 0);
  draw_text(X + W + 6, Y + H / 2 - 8, tr("ふつう"), washi_colour(), font_main, 0);
  draw_text(X + W + 6, Y + H - 12, tr("得意"), washi_colour(), font_main, 0);
  draw_rect(X, Y + H + 10, X + W, Y + H + 24, no_data_colour(), 1);
  draw_text(X + W + 6, Y + H + 9, tr("記録なし"), quiet_text(), font_main, 0);
}

// A key's figures as the list shows them: "-" for one unknown or out of reach (a stored time of 2^63 ms).
static void key_accuracy(char* out, size_t size, double miss_rate) {
  if (miss_rate >= 0 && miss_rate <= 1) std::snprintf(out, size, "%2.0f%%", 100 * (1 - miss_rate));
  else std::snprintf(out, size, "-");
}
static void key_time(char* out, size_t size, double ms, bool unit = true) {
  if (ms >= 0 && ms <= 60000) std::snprintf(out, size, unit ? tr("%.2f秒") : "%.2f", ms / 1000);
  else std::snprintf(out, size, "-");
}

// With a training among the recent runs, each key's figures before the last one and now, so the
// typist sees what the training did.
static void draw_weakest(int x) {
  const RecordsView& v = records_view;
  draw_text(x, LIST_Y, v.trained ? tr("苦手なキー（特訓の前→今）") : tr("苦手なキー"), gold_colour(), font_main, 0);
  if (v.weakest_count == 0) draw_text(x + 8, LIST_Y + 26, tr("まだ記録がありません"), washi_colour(), font_main, 0);
  for (int i = 0; i < v.weakest_count; i++) {
    const int letter = v.weakest[i];
    const WeakKey& k = v.keys[letter];
    const WeakKey& b = v.keys_before[letter];
    const int y = LIST_Y + 26 + 24 * i;
    draw_rect(x + 8, y + 2, x + 20, y + 14, scale_colour(weakness(k.score)), 1);
    char line[160], now_rate[16], now_time[32], then_rate[16], then_time[32];
    key_accuracy(now_rate, sizeof now_rate, k.miss_rate);
    key_time(now_time, sizeof now_time, k.median_ms);
    key_accuracy(then_rate, sizeof then_rate, b.miss_rate);
    key_time(then_time, sizeof then_time, b.median_ms, false);  // before → now: the unit once, at the end
    if (!v.trained) std::snprintf(line, sizeof line, tr("%c  正確さ %s  %s"), 'A' + letter, now_rate, now_time);
    else if (b.presses == 0) std::snprintf(line, sizeof line, "%c   -→%s   -→%s", 'A' + letter, now_rate, now_time);
    else
      std::snprintf(line, sizeof line, "%c  %s→%s  %s→%s", 'A' + letter, then_rate, now_rate, then_time, now_time);
    draw_text(x + 28, y, line, washi_colour(), font_main, 0);
  }
}

static void draw_confusions(int x) {
  const RecordsView& v = records_view;
  draw_text(x, LIST_Y, tr("打ち間違い（求められた→押した）"), gold_colour(), font_main, 0);
  if (v.confusion_count == 0) draw_text(x + 8, LIST_Y + 26, tr("まだ記録がありません"), washi_colour(), font_main, 0);
  for (int i = 0; i < v.confusion_count; i++) {
    char line[48];
    std::snprintf(line, sizeof line, tr("%c→%c  %d回"), 'A' + v.confusions[i][0], 'A' + v.confusions[i][1],
                  v.confusion_counts[i]);
    draw_text(x + 8, LIST_Y + 26 + 24 * i, line, washi_colour(), font_main, 0);
  }
}

void draw_keys_page() {
  draw_keyboard();
  draw_legend();
  draw_text(RECORDS_X1 + 20, KEYS_Y + 3 * KEY_PITCH + 16, tr("色：最近14日、正しく打つまでの時間（ミスを含む）を平均と比べて"),
            quiet_text(), font_main, 0);
  draw_weakest(RECORDS_X1 + 20);
  draw_confusions(RECORDS_X1 + 316);
}
