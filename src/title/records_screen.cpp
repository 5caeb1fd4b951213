// The records screen's frame: reading the profile as it opens, the page tabs, the keys.
#include "title/records_screen.h"

#include <algorithm>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "shared/difficulty.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

RecordsView records_view;

static void read_figures() {
  records_view.level = difficulty_setting;  // the bests of the level the player plays at, first
  read_records(records_view);
  records_view.read = true;
}

// The pages of bests and best runs, which are each level's: L shows the next level's.
static bool page_has_levels(int page) { return page == 0 || page == 3 || page == 4; }

static void choose_level() {
  RecordsView& v = records_view;
  v.level = (v.level + 1) % DIFFICULTY_COUNT;
  read_level_bests(v);
  v.top_runs_read = false;
  play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
}

// The level shown, at the heading's right.
static void draw_level() {
  char text[96];
  // TRANSLATORS: %s is the level's name, whose bests the page shows.
  std::snprintf(text, sizeof text, tr("難易度 %s"), difficulty_name(records_view.level));
  const int w = text_width(text, (int)std::strlen(text), font_main);
  draw_text(RECORDS_X2 - 16 - w, RECORDS_Y1 + 14, text, gold_colour(), font_main, 0);
}

static const char* controls() {
  const RecordsView& v = records_view;
  if (v.export_frames > 0) return v.export_message.c_str();
  if (!v.profile) return tr("【ページ】←→【戻る】ENTER, ESC");
  return page_has_levels(v.page) ? tr("【ページ】←→【難易度】L【書き出し】E【戻る】ENTER, ESC")
                                 : tr("【ページ】←→【書き出し】E【戻る】ENTER, ESC");
}

// The recent presses give the keyboard's colours, the weakest keys and the confusions. Reading them is
// the heaviest work of the screen (tens of thousands of presses for a keen typist) and scoring them the
// next, so each has a frame of its own: the read the frame after the opening one, the scores the keys
// page's first frame.
static void read_presses() {
  read_recent_presses(records_view);
  records_view.presses_read = true;
}

static void score_keys() {
  score_recent_keys(records_view);
  records_view.keys_read = true;
}

static const char* page_title(int page) {
  switch (page) {
    case 0: return tr("成績");
    case 1: return tr("日ごとの推移");
    case 2: return tr("キーごとの得手不得手");
    case 3: return tr("自分の言葉");
    case 4: return tr("上位の得点");
    default: return tr("腕試し");
  }
}

// The pages' names in a row, the one shown in gold and underlined.
static void draw_tabs() {
  int widths[RECORDS_PAGES], names = 0;
  for (int p = 0; p < RECORDS_PAGES; p++) {
    widths[p] = text_width(page_title(p), (int)std::strlen(page_title(p)), font_main);
    names += widths[p];
  }
  // As wide a gap as the panel has room for, up to 32 pixels: six names in Japanese barely fit.
  const int room = RECORDS_X2 - RECORDS_X1 - 24 - names;
  const int gap = std::clamp(room / (RECORDS_PAGES - 1), 8, 32);
  const int total = names + gap * (RECORDS_PAGES - 1);
  int x = (SCREEN_W - total) / 2;
  const int y = 72;
  for (int p = 0; p < RECORDS_PAGES; p++) {
    const bool shown = p == records_view.page;
    draw_text(x, y, page_title(p), shown ? gold_colour() : make_colour(150, 144, 130), font_main, 0);
    if (shown) draw_rect(x, y + 19, x + widths[p], y + 21, gold_colour(), 1);
    x += widths[p] + gap;
  }
}

void records_step() {
  RecordsView& v = records_view;
  if (v.read && !v.presses_read) read_presses();
  if (!v.read) read_figures();

  // Nearly opaque: the charts' thin marks must not mingle with the picture behind.
  if (v.profile && page_has_levels(v.page) && key_hold[KEY_L] == 1) choose_level();
  draw_screen_panel(RECORDS_X1, RECORDS_Y1, RECORDS_X2, RECORDS_Y2, 255, tr("記録"), controls());
  if (v.export_frames > 0) v.export_frames--;
  draw_tabs();
  if (v.profile && page_has_levels(v.page)) draw_level();
  if (v.page == 2 && !v.keys_read) {
    if (!v.presses_read) read_presses();
    score_keys();
  }
  if (v.page == 0) draw_bests_page();
  else if (v.page == 1) draw_chart_page();
  else if (v.page == 2) draw_keys_page();
  else if (v.page == 3) draw_own_lists_page();
  else if (v.page == 4) draw_scores_page();
  else draw_daily_page();
  if (v.profile && key_hold[KEY_E] == 1) {
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    export_records(v);
  }

  if (key_hold[KEY_RIGHT] == 1 || key_hold[KEY_LEFT] == 1) {
    v.page = (v.page + (key_hold[KEY_RIGHT] == 1 ? 1 : RECORDS_PAGES - 1)) % RECORDS_PAGES;
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
  }
  if (confirm_just_pressed() || key_hold[KEY_ESC] == 1) {
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    scene = SCENE_TITLE;
    v = RecordsView{};
  }
}

void reset_records_screen_state() { records_view = RecordsView{}; }
