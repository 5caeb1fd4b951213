// The start-up question drawn as the settings screen is: the title's picture behind an ink panel.
#include "title/start_question.h"

#include <algorithm>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"
#include "title/screen_frame.h"

// Keeps one shared record of the start-up question and, each frame, updates it from the keys
// before drawing it, so a move shows in the frame it is pressed. Beginning the question clears the
// record and switches the scene; each step then moves the cursor or writes the answer. Nothing
// here leaves the scene or acts on the answer: it stays in the record for the caller to read.
StartQuestion start_question;

// The panel covers the title's scroll as the settings screen's does; with one row of buttons its
// contents sit lower, in the middle.
constexpr int PANEL_TOP = 150;
constexpr int PANEL_BOTTOM = 420;
constexpr int BUTTON_H = 28;
constexpr int ROW_STEP = 45;
static int question_y() { return start_question.offer_keep ? 210 : 225; }
// With two rows the buttons start at 260 and 305 and the note under them at 260 + 90 + 10 = 360,
// inside the panel's 420.
static int buttons_y() { return start_question.offer_keep ? 260 : 290; }
constexpr int BUTTON_PAD = 14;  // each side of the widest label in the column
constexpr int BUTTON_GAP = 24;

void reset_start_question_state() { start_question = {}; }

void begin_start_question(bool offer_keep) {
  start_question = {};
  // Set after the clearing above, which would otherwise turn it back to false.
  start_question.offer_keep = offer_keep;
  scene = SCENE_START_QUESTION;
}

const char* start_question_button(int column, int row) {
  if (row == 0) return column == 0 ? tr("はい") : tr("いいえ");
  return column == 0 ? tr("はい（もう聞かない）") : tr("いいえ（もう聞かない）");
}

static int label_width(const char* text) { return text_width(text, (int)std::strlen(text), font_main); }

static void centred(int y, const char* text, int colour, int font) {
  draw_text((SCREEN_W - text_width(text, (int)std::strlen(text), font)) >> 1, y, text, colour, font, 0);
}

// ESC is tested first and confirming second, each returning at once, so an arrow pressed in the
// same frame cannot change what is answered.
static void take_keys() {
  StartQuestion& q = start_question;
  if (key_hold[KEY_ESC] == 1) {
    q.answer = START_ANSWER_YES;
    // ESC never keeps its answer, even with the cursor on the second row.
    q.keep = false;
    return;
  }
  if (confirm_just_pressed()) {
    play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
    q.answer = q.column == 0 ? START_ANSWER_YES : START_ANSWER_NO;
    q.keep = q.row == 1;
    return;
  }
  // LEFT and RIGHT pressed in the same frame cancel out to 0.
  const int across = (key_hold[KEY_RIGHT] == 1) - (key_hold[KEY_LEFT] == 1);
  const int down = (key_hold[KEY_DOWN] == 1) - (key_hold[KEY_UP] == 1);
  const int column = std::clamp(q.column + across, 0, 1);
  // Without the second row this holds the row at 0, so keep cannot become true.
  const int row = std::clamp(q.row + down, 0, q.offer_keep ? 1 : 0);
  // The cursor stops at the edges rather than wrapping, and a press against one makes no sound.
  if (column == q.column && row == q.row) return;
  q.column = column;
  q.row = row;
  play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
}

// Two columns of buttons, each as wide as its widest label, centred together; the one chosen gold.
static void draw_buttons() {
  const StartQuestion& q = start_question;
  const int rows = q.offer_keep ? 2 : 1;
  // Only rows on show are measured, so a single row gets narrower buttons.
  int width[2] = {0, 0};
  for (int c = 0; c < 2; c++)
    for (int r = 0; r < rows; r++) width[c] = std::max(width[c], label_width(start_question_button(c, r)) + 2 * BUTTON_PAD);
  const int left = (SCREEN_W - width[0] - BUTTON_GAP - width[1]) >> 1;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < 2; c++) {
      const int x = c == 0 ? left : left + width[0] + BUTTON_GAP;
      const int y = buttons_y() + ROW_STEP * r;
      const bool chosen = c == q.column && r == q.row;
      const char* label = start_question_button(c, r);
      if (chosen) draw_rect(x, y, x + width[c], y + BUTTON_H, gold_colour(), 1);
      else draw_rect(x, y, x + width[c], y + BUTTON_H, washi_colour(), 0);
      draw_text(x + ((width[c] - label_width(label)) >> 1), y + 6, label, chosen ? colour_near_black : washi_colour(),
                font_main, chosen ? gold_colour() : 0);
    }
}

void start_question_step() {
  take_keys();
  draw_screen_panel(PANEL_X1, PANEL_TOP, PANEL_X2, PANEL_BOTTOM, 255, tr("起動時の画面"),
                    tr("【←→↑↓】選ぶ【決定】ENTER, SPACE【ESC】フルスクリーン"));
  centred(question_y(), tr("フルスクリーンモードで起動しますか？"), washi_colour(), font_menu);
  draw_buttons();
  if (start_question.offer_keep)
    centred(buttons_y() + ROW_STEP * 2 + 10, tr("「もう聞かない」は設定の「起動時の画面」で戻せます"), washi_colour(),
            font_main);
}
