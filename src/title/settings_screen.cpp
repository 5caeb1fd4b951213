// The settings screen: strict rule, keyboard layout, sound, volume, how the game starts, the FPS readout,
// the language, the ghost of the player's best.
#include "title/settings_screen.h"

#include <cstdio>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/settings_store.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/language.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "title/screen_frame.h"

constexpr int ROW_TOP = 150;
constexpr int ROW_H = 28;

int settings_cursor = 0;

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
    default: return tr("戻る");
  }
}

const char* settings_value(int item) {
  static char volume[16];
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
    default: break;
  }
}

void settings_step() {
  // TRANSLATORS: %s names the two keys that move the cursor besides the arrows, e.g. "W, S".
  const char* keys = tr("【↑↓】%s【変更】SPACE, ←→【戻る】ESC");
  draw_screen_frame(tr("設定"), menu_keys_hint(keys));
  for (int i = 0; i < SETTINGS_ITEMS; i++) {
    const int colour = i == settings_cursor ? gold_colour() : washi_colour();
    const int y = ROW_TOP + ROW_H * i;
    if (i == settings_cursor) draw_text(PANEL_X1 + 16, y, "▶", colour, font_main, 0);
    draw_text(PANEL_X1 + 40, y, settings_label(i), colour, font_main, 0);
    draw_text(PANEL_X1 + 300, y, settings_value(i), colour, font_main, 0);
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
  change(settings_cursor, way);
  play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
}

void reset_settings_screen_state() { settings_cursor = 0; }
