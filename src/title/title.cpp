// The title screen: logos, the stage menu with its help lines, the mode switches and stage starts, and
// (beside the classic seven items) the way to the records and the settings.
#include "title/title.h"

#include <cstring>
#include <string>

#include "assets/assets.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "typing/enemy_words.h"
#include "typing/training.h"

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

// Beside the classic seven items, before EXIT; not under --classic.
static const char* const title_more_items[3] = {tr_later("RECORDS"), tr_later("SETTINGS"), tr_later("特訓")};
// The word stages' item, by the level shown.
static const char* const title_words_items[3] = {tr_later("言葉・一 ←→"), tr_later("言葉・二 ←→"),
                                                 tr_later("言葉・三 ←→")};
int title_words_level = 1;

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
  const int waves_of = s >= STAGE_WORDS_FIRST ? 4 : s;
  group_index = 5 * (waves_of - 1) + (normal_mode == 0 ? 20 : 0);
  wave_hp_scale = s >= STAGE_WORDS_FIRST ? word_stage_hp_scale[s - STAGE_WORDS_FIRST] : 1;
  wave_interval_scale = 1;
  start_first_wave();
}

void start_training() {
  start_training_plan(plan_training(store_recent_presses(STORE_RECENT_DAYS), store_recent_pace(STORE_RECENT_DAYS)));
}

void start_training_plan(const TrainingPlan& plan) {
  begin_training(plan);
  start_first_wave();
}

void title_step() {
  if (training_on) end_training();
  draw_image(0, 0, img_title_bg, 0);
  draw_logo(img_title_logo0, 35);
  draw_logo(img_title_logo, 120);
  const char* player_rows = player_stage_help(title_cursor + 1);  // the player's own letters, if followed
  draw_text(0, 440, player_rows ? player_rows : title_item_help(title_cursor), colour_white, font_main, 0);
  // The key hint and the credit, 16 spaces apart, drawn as one text.
  const std::string footer = std::string(menu_keys_hint()) + std::string(16, ' ') + tr(title_credit);
  draw_text(0, 460, footer.c_str(), colour_green, font_main, 0);

  if (normal_mode == 0 && ring_mode == 0) title_variant = 0;
  if (normal_mode == 1 && ring_mode == 0) title_variant = 1;
  if (normal_mode == 0 && ring_mode == 1) title_variant = 2;
  if (normal_mode == 1 && ring_mode == 1) title_variant = 3;

  // The column is set by the widest label.
  const char* widest = tr("PRACTICE");
  const int m = text_width(widest, (int)std::strlen(widest), font_menu);
  const int x = (SCREEN_W - m) >> 1;
  const int count = title_item_count();
  // Eleven items fit the scroll in the picture at 15 pixels apart; the classic seven stand 20 apart.
  const int top = count > 7 ? 264 : 280;
  const int step = count > 7 ? 15 : 20;
  const int gold = make_colour(224, 179, 74);
  for (int i = 0; i < count; i++) {
    const int y = top + step * i;
    draw_text(x, y, title_item_label(i), i == title_cursor ? colour_blue : colour_white, font_menu, 0);
    if (i < 4 && count > 7 && stage_cleared[normal_mode ? 1 : 0][i + 1])
      draw_text(x + m + 6, y, "★", gold, font_menu, 0);
  }

  move_menu_cursor(title_cursor, count - 1);
  if (title_cursor == TITLE_WORDS_ITEM && count > TITLE_WORDS_ITEM + 1) {
    const int way = (key_hold[KEY_RIGHT] == 1) - (key_hold[KEY_LEFT] == 1);
    if (way != 0) {
      title_words_level = (title_words_level + way + 2) % 3 + 1;
      play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    }
  }
  if (!confirm_just_pressed()) return;
  play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
  const int exit_item = count - 1;
  if (title_cursor == exit_item) {
    scene = SCENE_QUIT;
  } else if (title_cursor == 4) {
    normal_mode = normal_mode == 0 ? 1 : 0;
    remember_setting(SET_MODE);
  } else if (title_cursor == 5) {
    ring_mode = ring_mode == 0 ? 1 : 0;
    remember_setting(SET_RING);
  } else if (title_cursor == 6) {
    scene = SCENE_RECORDS;
  } else if (title_cursor == 7) {
    scene = SCENE_SETTINGS;
  } else if (title_cursor == TITLE_TRAINING_ITEM) {
    start_training();
  } else if (title_cursor == TITLE_WORDS_ITEM) {
    start_stage(STAGE_WORDS_FIRST + title_words_level - 1);
  } else {
    start_stage(title_cursor + 1);
  }
}

int title_item_count() { return classic_screens ? 7 : 11; }

const char* title_item_label(int item) {
  if (item < 6) return tr(title_items[title_variant][item]);
  if (item == title_item_count() - 1) return tr(title_items[title_variant][6]);
  if (item == TITLE_WORDS_ITEM) return tr(title_words_items[title_words_level - 1]);
  return tr(title_more_items[item - 6]);
}

static const char* title_item_help(int item) {
  if (item < 6) return tr(title_help[item]);
  if (item == title_item_count() - 1) return tr(title_help[6]);
  if (item == TITLE_TRAINING_ITEM) return tr("『特訓』苦手なキーを多めに出す、今日の五戦");
  if (item == TITLE_WORDS_ITEM) {
    const char* help[3] = {tr("『言葉・一』二、三文字の短い言葉をローマ字で　←→で切り替え"),
                           tr("『言葉・二』っ・ゃ・んのある長めの言葉をローマ字で　←→で切り替え"),
                           tr("『言葉・三』ことわざと言い回しをローマ字で　←→で切り替え")};
    return help[title_words_level - 1];
  }
  return item == 6 ? tr("『記録』ステージごとの自己ベストとクリア回数") : tr("『設定』判定・キー配置・音・画面の設定");
}

void reset_title_state() {
  title_cursor = 0;
  title_words_level = 1;
  title_variant = 0;
}
