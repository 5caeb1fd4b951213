// The settings screen: strict rule, keyboard layout, sound, volume, how the game starts, the FPS readout,
// the language, the ghost of the player's best, the difficulty level, the daily goal.
#include "title/settings_screen.h"

#include <algorithm>
#include <cstdio>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/bests.h"
#include "progress/profile.h"
#include "progress/settings_store.h"
#include "shared/difficulty_rules.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/language.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "title/screen_frame.h"

constexpr int ROW_TOP = 150;
// Every line within the panel, the question below them too.
constexpr int ROW_H = std::min(26, (PANEL_Y2 - 24 - ROW_TOP) / SETTINGS_ITEMS);

int settings_cursor = 0;
bool settings_confirming = false;
std::string settings_message;
static int settings_message_frames = 0;  // frames the message has left

const char* settings_label(int item) {
  switch (item) {
    case 0: return tr("厳しい判定（ミスでSP-1）");
    case 1: return tr("キー配置");
    case 2: return tr("音");
    case 3: return tr("音量");
    case 4: return tr("起動時の画面");
    case 5: return tr("FPS表示");
    case 6: return tr("言語");
    case 7: return tr("自己ベストの影");
    case SETTINGS_DIFFICULTY: return tr("難易度");
    case SETTINGS_DAILY_GOAL: return tr("毎日の目標");
    case SETTINGS_NEW_PROFILE: return tr("新しいプロフィール");
    default: return tr("戻る");
  }
}

const char* settings_value(int item) {
  static char volume[16], goal[32], level[64];
  switch (item) {
    case 0: return strict_rule ? tr("オン") : tr("オフ");
    case 1: return layout_setting == LAYOUT_QWERTY ? "QWERTY" : tr("自動");
    case 2: return sound_on ? tr("オン") : tr("オフ");
    case 3: std::snprintf(volume, sizeof volume, "%d%%", sound_volume); return volume;
    case 4: return screen_setting == SCREEN_FULL ? tr("フルスクリーン")
                   : screen_setting == SCREEN_WINDOW ? tr("ウィンドウ") : tr("毎回たずねる");
    case 5: return fps_shown ? tr("オン") : tr("オフ");
    case 6: return language_setting_name(language_setting);
    case 7: return ghost_shown ? tr("オン") : tr("オフ");
    case SETTINGS_DIFFICULTY:
      if (!difficulty_rules[difficulty_setting].strict) return difficulty_name(difficulty_setting);
      // TRANSLATORS: %s is a level's name; such a level holds the strict rule whatever its own line says.
      std::snprintf(level, sizeof level, tr("%s＋厳しい判定"), difficulty_name(difficulty_setting));
      return level;
    case SETTINGS_DAILY_GOAL:
      if (daily_goal_minutes <= 0) return tr("オフ");
      // TRANSLATORS: the daily goal, minutes of practice a day.
      std::snprintf(goal, sizeof goal, tr("1日%d分"), daily_goal_minutes);
      return goal;
    case SETTINGS_NEW_PROFILE: return store_active() ? tr("始める…") : "-";
    default: return "";
  }
}

// One step of the item's value, forwards (+1) or back (-1), applied at once and remembered.
static void change(int item, int way) {
  switch (item) {
    case 0: strict_rule = !strict_rule; remember_setting(SET_STRICT); break;
    case 1:
      layout_setting = layout_setting == LAYOUT_QWERTY ? LAYOUT_AUTO : LAYOUT_QWERTY;
      setup_keyboard_layout();
      remember_setting(SET_LAYOUT);
      break;
    case 2: sound_on = !sound_on; apply_sound_setting(); remember_setting(SET_SOUND); break;
    case 3:
      sound_volume = (sound_volume / 10 * 10 + 10 * way + 110) % 110;  // 0..100 in tens, round the ends
      apply_sound_setting();
      remember_setting(SET_VOLUME);
      break;
    case 4: screen_setting = (screen_setting + way + 3) % 3; remember_setting(SET_SCREEN); break;
    case 5: fps_shown = !fps_shown; remember_setting(SET_FPS); break;
    case 6:  // shown at once, this screen included
      language_setting = next_language_setting(language_setting, way);
      remember_setting(SET_LANGUAGE);
      set_language(pick_language("", language_setting, device_languages()).c_str());
      break;
    case 7: ghost_shown = !ghost_shown; remember_setting(SET_GHOST); break;
    case SETTINGS_DIFFICULTY:
      difficulty_setting = (difficulty_setting + way + DIFFICULTY_COUNT) % DIFFICULTY_COUNT;
      remember_setting(SET_DIFFICULTY);
      break;
    case SETTINGS_DAILY_GOAL: {
      int at = 0;
      while (at < DAILY_GOAL_CHOICE_COUNT - 1 && DAILY_GOAL_CHOICES[at] < daily_goal_minutes) at++;
      daily_goal_minutes = DAILY_GOAL_CHOICES[(at + way + DAILY_GOAL_CHOICE_COUNT) % DAILY_GOAL_CHOICE_COUNT];
      remember_setting(SET_DAILY_GOAL);
      break;
    }
    default: break;
  }
}

// The old profile kept beside the new one, which holds the settings as they are.
static void start_new_profile() {
  std::string kept_as, why;
  char line[256];
  if (store_start_new(kept_as, why)) {
    remember_all_settings();
    refresh_stage_marks();
    const size_t slash = kept_as.rfind('/');
    // TRANSLATORS: %s is the file the old profile was kept as.
    std::snprintf(line, sizeof line, tr("新しく始めました。前の記録：%s"),
                  printable_excerpt(slash == std::string::npos ? kept_as : kept_as.substr(slash + 1), 40).c_str());
  } else {
    // TRANSLATORS: %s says why, in English.
    std::snprintf(line, sizeof line, tr("新しく始められませんでした（%s）"), printable_excerpt(why, 40).c_str());
  }
  settings_message = line;
  settings_message_frames = 300;
}

static bool any_key_went_down() {
  for (int h : key_hold)
    if (h == 1) return true;
  return false;
}

// The question, in place of the values: SPACE or ENTER again starts the new profile, any other key not.
static void confirm_step() {
  draw_text(PANEL_X1 + 40, ROW_TOP + ROW_H * SETTINGS_ITEMS + 4, tr("記録を日付つきの写しに残して新しく始めますか？【はい】SPACE"),
            gold_colour(), font_main, 0);
  if (confirm_just_pressed()) {
    settings_confirming = false;
    play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
    start_new_profile();
  } else if (any_key_went_down()) {
    settings_confirming = false;
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
  }
}

void settings_step() {
  // TRANSLATORS: %s names the two keys that move the cursor besides the arrows, e.g. "W, S".
  const char* keys = tr("【↑↓】%s【変更】SPACE, ←→【戻る】ESC");
  draw_screen_frame(tr("設定"), settings_message_frames > 0 ? settings_message.c_str() : menu_keys_hint(keys));
  if (settings_message_frames > 0) settings_message_frames--;
  for (int i = 0; i < SETTINGS_ITEMS; i++) {
    const int colour = i == settings_cursor ? gold_colour() : washi_colour();
    const int y = ROW_TOP + ROW_H * i;
    if (i == settings_cursor) draw_text(PANEL_X1 + 16, y, "▶", colour, font_main, 0);
    draw_text(PANEL_X1 + 40, y, settings_label(i), colour, font_main, 0);
    draw_text(PANEL_X1 + 300, y, settings_value(i), colour, font_main, 0);
  }

  if (settings_confirming) {
    confirm_step();
    return;
  }
  move_menu_cursor(settings_cursor, SETTINGS_ITEMS - 1);
  const bool back = key_hold[KEY_ESC] == 1 || (confirm_just_pressed() && settings_cursor == SETTINGS_ITEMS - 1);
  if (back) {
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    scene = SCENE_TITLE;
    return;
  }
  int way = 0;
  if (confirm_just_pressed() || key_hold[KEY_RIGHT] == 1) way = 1;
  else if (key_hold[KEY_LEFT] == 1) way = -1;
  if (way == 0) return;
  if (settings_cursor == SETTINGS_NEW_PROFILE) {
    if (!store_active() || !confirm_just_pressed()) return;
    settings_confirming = true;
    settings_message_frames = 0;
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    return;
  }
  change(settings_cursor, way);
  play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
}

void reset_settings_screen_state() {
  settings_cursor = 0;
  settings_confirming = false;
  settings_message.clear();
  settings_message_frames = 0;
}
