// The title screen: logos, the stage menu with its help lines, the mode switches and stage starts, and
// (beside the classic seven items) the way to the records and the settings.
#include "title/title.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "assets/assets.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "progress/daily.h"
#include "progress/profile.h"
#include "progress/settings_store.h"
#include "progress/training.h"
#include "shared/difficulty_rules.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "title/goal_badge.h"
#include "typing/enemy_words.h"
#include "typing/own_words.h"
#include "typing/stage_level.h"

int title_cursor = 0;
int title_variant = 0;

static const char* const title_items[4][7] = {
    {tr_later("STAGE1"), tr_later("STAGE2"), tr_later("STAGE3"), tr_later("STAGE4"), tr_later("PRACTICE"),
     tr_later("RING OFF"), tr_later("EXIT")},
    {tr_later("STAGE1"), tr_later("STAGE2"), tr_later("STAGE3"), tr_later("STAGE4"), tr_later("NORMAL"),
     tr_later("RING OFF"), tr_later("EXIT")},
    {tr_later("STAGE1"), tr_later("STAGE2"), tr_later("STAGE3"), tr_later("STAGE4"), tr_later("PRACTICE"),
     tr_later("RING ON"), tr_later("EXIT")},
    {tr_later("STAGE1"), tr_later("STAGE2"), tr_later("STAGE3"), tr_later("STAGE4"), tr_later("NORMAL"),
     tr_later("RING ON"), tr_later("EXIT")},
};

// TRANSLATORS: each help line fits the screen's width: 80 half-width characters at most.
static const char* const title_help[7] = {
    tr_later("【入力範囲・中段】[A][S][D][F][G][H][J][K][L]"),
    tr_later("【入力範囲・上段】[Q][W][E][R][T][Y][U][I][O][P]"),
    tr_later("【入力範囲・下段】[Z][X][C][V][B][N][M]"),
    tr_later("【入力範囲・全部】[A][B]…[Z]"),
    tr_later("『ノーマルモード』⇔『練習モード』切り替え"),
    tr_later("『RINGアルファベット切り替え』 注）初心者の方はOFFをお勧めします"),
    tr_later("『ゲーム終了』"),
};

// Beside the classic seven items; not under --classic.
static const char* const title_more_items[4] = {tr_later("RECORDS"), tr_later("SETTINGS"), tr_later("特訓"),
                                                tr_later("腕試し")};
// The word stages' item, by the level shown.
static const char* const title_words_items[3] = {tr_later("言葉・一 ←→"), tr_later("言葉・二 ←→"),
                                                 tr_later("言葉・三 ←→")};
int title_words_level = 1;
long title_daily_day = -1;

// The own list the word stages' item shows, or -1 for one of the game's levels.
static int title_own_list() {
  const int i = title_words_level - TITLE_OWN_LISTS_FROM;
  return i >= 0 && i < (int)own_word_lists.size() ? i : -1;
}

// An own list's label: its name cut to the width of the levels' labels, so that no list moves the columns.
static std::string own_list_item(const OwnWordList& list) {
  // TRANSLATORS: the word stages' item for a word list of the player's own; %s is the list's name, cut
  // to what room the item has.
  const char* form = tr("%s ←→");
  const int room = std::max(text_width(tr(title_words_items[0]), (int)std::strlen(tr(title_words_items[0])), font_menu),
                            text_width(tr(title_words_items[1]), (int)std::strlen(tr(title_words_items[1])), font_menu));
  std::string label;
  for (size_t chars = 12; chars >= 1; chars--) {
    char text[128];
    std::snprintf(text, sizeof text, form, own_list_label(list, chars).c_str());
    label = text;
    if (text_width(label.c_str(), (int)label.size(), font_menu) <= room) break;
  }
  return label;
}

static const char* const title_credit = tr_later("© 2026 鍵闘記 team");

static void draw_logo(int image, int y) {
  int w = 0, h = 0;
  image_size(image, &w, &h);
  draw_image((SCREEN_W - w) >> 1, y, image, 1);
}

static const char* title_item_help(int item);

static void start_first_wave() {
  waves_won = 0;
  reset_fighter();
  spawn_wave(group_index);
  scene = SCENE_BATTLE;
  battle_phase = PHASE_INTRO;
}

void start_stage(int s) {
  stage = s;
  // The word stages fight the whole alphabet's waves, the enemies fitted to words by the scales.
  const int waves_of = is_word_stage(s) ? LETTER_STAGES : s;
  group_index = 5 * (waves_of - 1) + (normal_mode == 0 ? 20 : 0);
  begin_stage_level(s);
  start_first_wave();
}

void start_training() {
  start_training_plan(plan_training(store_recent_keys(STORE_RECENT_DAYS), store_recent_pace(STORE_RECENT_DAYS)));
}

void start_training_plan(const TrainingPlan& plan) {
  begin_run_level(STAGE_TRAINING);
  begin_training(plan);
  start_first_wave();
}

void start_daily(long day) {
  const long today = local_day_today();
  DailyTest test = plan_daily(day < 0 ? today : day);
  test.counts = test.day == today && store_active() && !store_daily_taken(test.day);
  begin_run_level(STAGE_DAILY);
  begin_daily(test);
  start_first_wave();
}

// The key hint and the credit drawn as one text: 16 spaces apart under --classic; else with the credit
// a space short of the right edge, as the longer hint and the key names of the player's layout leave room.
static void draw_footer() {
  // TRANSLATORS: %s names the two keys that move the cursor besides the arrows, e.g. "W, S"; with
  // the credit after it, the line holds 76 half-width characters at most.
  const char* two_columns = tr("【↑↓】%s【←→】となりの列【決定】SPACE");
  // On the word stages' item LEFT and RIGHT choose the level, and the hint says so.
  // TRANSLATORS: the hint above, on the word stages' item, where ←→ choose the level instead.
  const char* words_level = tr("【↑↓】%s【←→】言葉の段【決定】SPACE");
  const std::string hint = classic_screens ? menu_keys_hint()
                                           : menu_keys_hint(title_cursor == TITLE_WORDS_ITEM ? words_level : two_columns);
  const std::string credit = tr(title_credit);
  int gap = 16;
  if (!classic_screens) {
    const int room = SCREEN_W - text_width(hint.c_str(), (int)hint.size(), font_main) -
                     text_width(credit.c_str(), (int)credit.size(), font_main);
    gap = std::max(2, room / std::max(1, text_width(" ", 1, font_main)) - 1);
  }
  const std::string footer = hint + std::string(gap, ' ') + credit;
  draw_text(0, 460, footer.c_str(), classic_screens ? colour_green : colour_help, font_main, 0);
}

// The classic menu: one column, every item at the x that centres "PRACTICE".
static void draw_classic_menu() {
  const char* widest = tr("PRACTICE");
  const int m = text_width(widest, (int)std::strlen(widest), font_menu);
  const int x = (SCREEN_W - m) >> 1;
  for (int i = 0; i < 7; i++)
    draw_text(x, 280 + 20 * i, title_item_label(i), i == title_cursor ? colour_blue : colour_white, font_menu, 0);
}

static int widest_of(std::initializer_list<const char*> labels) {
  int w = 0;
  for (const char* label : labels) w = std::max(w, text_width(tr(label), (int)std::strlen(tr(label)), font_menu));
  return w;
}

// The columns as last measured, and for which language and font; measuring every frame cost an eighth
// of the title's frame.
static TitleColumns columns_measured;
static bool columns_known = false;
static std::string columns_language;
static int columns_font = -1;

TitleColumns title_columns() {
  if (columns_known && columns_font == font_menu && columns_language == current_language()) return columns_measured;
  // Measured over every label an item can show, so that no switch or level moves the columns.
  const char* const* a = title_items[0];  // practice, RING OFF
  const char* const* b = title_items[3];  // normal, RING ON
  const int stage_w = widest_of({a[0], a[1], a[2], a[3]});
  const int left_w = std::max({stage_w + TITLE_STAR_GAP + widest_of({"★"}), widest_of({title_more_items[2]}),
                               widest_of({title_words_items[0], title_words_items[1], title_words_items[2]})});
  const int right_w =
      widest_of({a[4], b[4], a[5], b[5], title_more_items[0], title_more_items[1], title_more_items[3], a[6]});
  TitleColumns c;
  c.left_x = (SCREEN_W - (left_w + TITLE_COLUMN_GAP + right_w)) >> 1;
  c.right_x = c.left_x + left_w + TITLE_COLUMN_GAP;
  c.right_end = c.right_x + right_w;
  c.star_x = c.left_x + stage_w + TITLE_STAR_GAP;
  columns_measured = c;
  columns_language = current_language();
  columns_font = font_menu;
  columns_known = true;
  return c;
}

// Two columns on the wide scroll, each item 20 pixels below the one before as in the classic menu; ink
// on the washi, the selected item in the darkest ink thickened by an outline of it, with a vermilion mark
// before it (vermilion letters on washi would read at under 4.5:1). A stage cleared in the mode shown
// carries a star in dark gold.
static void draw_two_column_menu() {
  const TitleColumns c = title_columns();
  const int gold = make_colour(124, 84, 10);
  for (int i = 0; i < title_item_count(); i++) {
    const bool left = i < TITLE_LEFT_ITEMS;
    const int x = left ? c.left_x : c.right_x;
    const int y = TITLE_MENU_TOP + 20 * (left ? i : i - TITLE_LEFT_ITEMS);
    const bool selected = i == title_cursor;
    if (selected) draw_rect(x - 14, y + 4, x - 5, y + 17, colour_vermilion, 1);
    draw_text(x, y, title_item_label(i), selected ? colour_ink_selected : colour_ink, font_menu,
              selected ? colour_ink_selected : make_colour(236, 226, 200));
    const bool* cleared = stage_cleared[normal_mode ? 1 : 0];
    if (i < 4 && cleared[i + 1]) draw_text(c.star_x, y, "★", gold, font_menu, 0);
    // The word stages' item: the star of the level shown, after its label (in the columns' gap).
    if (i == TITLE_WORDS_ITEM && title_own_list() < 0 && cleared[STAGE_WORDS_FIRST + title_words_level - 1]) {
      const char* label = title_item_label(i);
      const int sx = c.left_x + text_width(label, (int)std::strlen(label), font_menu) + TITLE_STAR_GAP;
      draw_text(sx, y, "★", gold, font_menu, 0);
    }
  }
}

// LEFT and RIGHT: on the word stages' item its level; elsewhere across to the item beside, on the same row.
static void step_sideways() {
  const int way = (key_hold[KEY_RIGHT] == 1) - (key_hold[KEY_LEFT] == 1);
  if (way == 0) return;
  if (title_cursor == TITLE_WORDS_ITEM) {
    const int choices = WORD_STAGES + (int)own_word_lists.size();
    title_words_level = (title_words_level - 1 + way + choices) % choices + 1;
  } else {
    const bool left = title_cursor < TITLE_LEFT_ITEMS;
    title_cursor = left ? title_cursor + TITLE_LEFT_ITEMS : title_cursor - TITLE_LEFT_ITEMS;
  }
  play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
}

static void step_cursor() {
  move_menu_cursor(title_cursor, title_item_count() - 1);
  if (!classic_screens) step_sideways();
}

void title_step() {
  if (training_on) end_training();
  if (daily_on) end_daily();
  if (!classic_screens) step_cursor();  // before drawing, so a press shows in its own frame
  draw_image(0, 0, classic_screens ? img_title_bg : img_title_bg_wide, 0);
  draw_logo(img_title_logo0, 35);
  draw_logo(img_title_logo, 120);
  const char* player_rows = title_cursor < 4 ? player_stage_help(title_cursor + 1) : nullptr;  // if followed
  draw_text(0, 440, player_rows ? player_rows : title_item_help(title_cursor), classic_screens ? colour_white : colour_help,
            font_main, 0);
  draw_footer();

  if (normal_mode == 0 && ring_mode == 0) title_variant = 0;
  if (normal_mode == 1 && ring_mode == 0) title_variant = 1;
  if (normal_mode == 0 && ring_mode == 1) title_variant = 2;
  if (normal_mode == 1 && ring_mode == 1) title_variant = 3;

  if (classic_screens) draw_classic_menu();
  else draw_two_column_menu();
  if (!classic_screens) draw_goal_badge();

  if (classic_screens) step_cursor();
  if (!confirm_just_pressed()) return;
  play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
  const int item = title_item_at(title_cursor);
  if (item == TITLE_EXIT_ITEM) {
    scene = SCENE_QUIT;
  } else if (item == TITLE_MODE_ITEM) {
    normal_mode = normal_mode == 0 ? 1 : 0;
    remember_setting(SET_MODE);
  } else if (item == TITLE_RING_ITEM) {
    ring_mode = ring_mode == 0 ? 1 : 0;
    remember_setting(SET_RING);
  } else if (item == TITLE_RECORDS_ITEM) {
    scene = SCENE_RECORDS;
  } else if (item == TITLE_SETTINGS_ITEM) {
    scene = SCENE_SETTINGS;
  } else if (item == TITLE_TRAINING_ITEM) {
    start_training();
  } else if (item == TITLE_WORDS_ITEM && title_own_list() >= 0) {
    own_list_chosen = title_own_list();
    start_stage(STAGE_OWN_WORDS);
  } else if (item == TITLE_DAILY_ITEM) {
    start_daily(title_daily_day);
  } else if (item == TITLE_WORDS_ITEM) {
    start_stage(word_stage(std::clamp(title_words_level, 1, WORD_STAGES)));
  } else {
    start_stage(item + 1);
  }
}

int title_item_count() { return classic_screens ? 7 : 12; }

static const int classic_items[7] = {0, 1, 2, 3, TITLE_MODE_ITEM, TITLE_RING_ITEM, TITLE_EXIT_ITEM};

int title_item_at(int position) {
  if (position < 0 || position >= title_item_count()) return -1;
  return classic_screens ? classic_items[position] : position;
}

int title_position_of(int item) {
  for (int p = 0; p < title_item_count(); p++)
    if (title_item_at(p) == item) return p;
  return -1;
}

const char* title_item_label(int position) {
  const int item = title_item_at(position);
  if (item < 0) return "";
  if (item < 4) return tr(title_items[title_variant][item]);
  if (item == TITLE_MODE_ITEM) return tr(title_items[title_variant][4]);
  if (item == TITLE_RING_ITEM) return tr(title_items[title_variant][5]);
  if (item == TITLE_EXIT_ITEM) return tr(title_items[title_variant][6]);
  if (item == TITLE_WORDS_ITEM && title_own_list() >= 0) {
    static std::string own_label;  // the text handed out lives until the next call
    own_label = own_list_item(own_word_lists[title_own_list()]);
    return own_label.c_str();
  }
  if (item == TITLE_WORDS_ITEM) return tr(title_words_items[std::clamp(title_words_level, 1, 3) - 1]);
  if (item == TITLE_TRAINING_ITEM) return tr(title_more_items[2]);
  if (item == TITLE_DAILY_ITEM) return tr(title_more_items[3]);
  return tr(title_more_items[item == TITLE_RECORDS_ITEM ? 0 : 1]);
}

static const char* title_item_help(int position) {
  const int item = title_item_at(position);
  if (item < 0) return "";
  if (item < 4) return tr(title_help[item]);
  if (item == TITLE_MODE_ITEM) return tr(title_help[4]);
  if (item == TITLE_RING_ITEM) return tr(title_help[5]);
  if (item == TITLE_EXIT_ITEM) return tr(title_help[6]);
  if (item == TITLE_TRAINING_ITEM) return tr("『特訓』苦手なキーを多めに出す、今日の五戦");
  if (item == TITLE_WORDS_ITEM && title_own_list() >= 0) {
    static char own_help[256];
    const OwnWordList& list = own_word_lists[title_own_list()];
    // TRANSLATORS: %s is the name of the player's word list, %d how many words it holds.
    std::snprintf(own_help, sizeof own_help, tr("『自分の言葉』%sの%d語をローマ字で　←→で切り替え"),
                  own_list_label(list, 16).c_str(), (int)list.words.size());
    return own_help;
  }
  if (item == TITLE_DAILY_ITEM) return tr("『腕試し』日付で決まる今日の五戦、誰にも同じ　最初の一回が今日の成績");
  if (item == TITLE_WORDS_ITEM) {
    const char* help[3] = {tr("『言葉・一』二、三文字の短い言葉をローマ字で　←→で切り替え"),
                           tr("『言葉・二』っ・ゃ・んのある長めの言葉をローマ字で　←→で切り替え"),
                           tr("『言葉・三』ことわざと言い回しをローマ字で　←→で切り替え")};
    return help[std::clamp(title_words_level, 1, 3) - 1];
  }
  return item == TITLE_RECORDS_ITEM ? tr("『記録』ステージごとの自己ベストとクリア回数") : tr("『設定』判定・キー配置・音・画面の設定");
}

void reset_title_state() {
  columns_known = false;
  columns_measured = TitleColumns{};
  columns_language.clear();
  columns_font = -1;
  title_cursor = 0;
  title_words_level = 1;
  title_daily_day = -1;
  title_variant = 0;
}
