// The battle's five phases: intro slide-in, pre-battle menu, fight, victory and defeat screens.
#include "battle/battle_flow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "battle/battlefield.h"
#include "battle/fight.h"
#include "battle/results_screen.h"
#include "battle/typing_panel.h"
#include "combatants/enemies.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "progress/daily.h"
#include "progress/settings_store.h"
#include "battle/daily_view.h"
#include "battle/ghost_view.h"
#include "progress/training.h"
#include "shared/difficulty.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "typing/rings.h"
#include "typing/stage_level.h"
#include "typing/typing_stats.h"

int prebattle_cursor = 0;
int defeat_cursor = 0;
// Below the fallen fighter and the typist's panel, clear of both.
constexpr int DEFEAT_MENU_Y = 430;
// Beyond --classic: the pre-battle menu's panel below the fighter's SP readout, and the verdicts above
// the fighter's head.
constexpr int PREBATTLE_PANEL_Y = 310;
constexpr int VERDICT_Y = 150;
static int fight_start_sp = 0;  // SP as the last fight began, which a retry gives back
static int victory_frames = 0;  // frames of the victory screen shown so far
static const char* const prebattle_items[2][2] = {
    {tr_later("戦闘開始"), tr_later("RING ON")},
    {tr_later("戦闘開始"), tr_later("RING OFF")},
};

static int width_of(const char* text) { return text_width(text, (int)std::strlen(text), font_main); }
static int centred_x(const char* text) { return (SCREEN_W - width_of(text)) >> 1; }

// Beside --classic the verdict stands above the fighter, on a dark plate that keeps it readable on a
// bright sky.
static void draw_verdict_plate(int x, int width) {
  if (!fight_feel_on()) return;
  set_blend(DX_BLENDMODE_ALPHA, 200);
  draw_rect(x - 12, VERDICT_Y - 8, x + width + 12, VERDICT_Y + 26, colour_near_black, 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
}

void battle_step() {
  if (battle_phase != PHASE_VICTORY) victory_frames = 0;
  switch (battle_phase) {
    case PHASE_INTRO: intro_step(); break;
    case PHASE_PREBATTLE: prebattle_step(); break;
    case PHASE_FIGHT: fight_step(); break;
    case PHASE_VICTORY: victory_step(); break;
    case PHASE_DEFEAT: defeat_step(); break;
    default: break;
  }
  draw_brush_wipe();
}

void intro_step() {
  for (const EnemyRecord& e : enemy_slots)
    if (e.state > 0 && e.slide_x == -SCREEN_W) start_brush_wipe();  // a wave's first frame
  draw_image(0, 0, battlefield_image(), 0);
  draw_enemies();
  draw_fighter();
  step_fighter_motion();
  for (EnemyRecord& e : enemy_slots) {
    if (e.slide_x < 0) {
      e.slide_x += 64;
    } else {
      e.slide_x = 0;
    }
  }
  fighter_slide -= 34;
  if (fighter_slide < 0) fighter_slide = 0;
  if (fighter_slide > 0) return;
  // A wave without members has nobody to wait for.
  const int last = (enemies_alive < MAX_MEMBERS ? enemies_alive : MAX_MEMBERS) - 1;
  if (last >= 0 && enemy_slots[last].slide_x != 0) return;

  battle_phase = PHASE_PREBATTLE;
  for (auto& row : hit_wobbles) {
    for (HitWobble& w : row) {
      w.active = 0;
      w.phase = 0;
    }
  }
  for (EnemyRecord& e : enemy_slots) e.slide_x = 0;
  setup_rings();
}

// Ink, a little see-through, with a gold rim, as the typist's panel.
static void draw_menu_panel(int x1, int y1, int x2, int y2) {
  set_blend(DX_BLENDMODE_ALPHA, 176);
  draw_rect(x1, y1, x2, y2, make_colour(27, 27, 31), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(x1, y1, x2, y2, make_colour(224, 179, 74), 0);
}

// Beside --classic, in a stage with levels, the menu's third row is the level: chosen with the arrows (or
// stepped with SPACE) before the run's first fight, and only shown after it: the run keeps its level.
static bool level_row_shown() { return fight_feel_on() && !training_on && !daily_on && stage_has_levels(stage); }
static bool level_changeable() { return level_row_shown() && waves_won == 0; }

static std::string level_row_text(int level) {
  char text[96];
  // TRANSLATORS: %s is the level's name; the arrows say the left and right keys change it.
  if (level_changeable()) std::snprintf(text, sizeof text, tr("難易度 ◀ %s ▶"), difficulty_name(level));
  // TRANSLATORS: %s is the level's name.
  else std::snprintf(text, sizeof text, tr("難易度 %s"), difficulty_name(level));
  return text;
}

// The wave met again at the level chosen, as its intro would have left it.
static void change_level(int way) {
  difficulty_setting = (difficulty_setting + way + DIFFICULTY_COUNT) % DIFFICULTY_COUNT;
  remember_setting(SET_DIFFICULTY);
  begin_stage_level(stage);
  spawn_wave(group_index);
  for (EnemyRecord& e : enemy_slots) e.slide_x = 0;
  setup_rings();
}

static void draw_legend() {
  if (normal_mode) {
    draw_image_stretched(0, 420, 10, 430, img_timer, 0);
    draw_text(16, 420, tr("攻撃発動ゲージ"), colour_green, font_main, 0);
  }
  // TRANSLATORS: %s names the two keys that move the cursor besides the arrows, e.g. "W, S".
  const char* hint = level_changeable() ? menu_keys_hint(tr("【↑↓】%s【決定】SPACE【難易度】←→")) : menu_keys_hint();
  draw_text(0, normal_mode ? 400 : 420, hint, colour_green, font_main, 0);
  draw_image(0, 440, img_gauge, 0);
  draw_image(0, 460, img_gauge2, 0);
  draw_text(16, 440, tr("通常攻撃必殺打数"), colour_green, font_main, 0);
  // TRANSLATORS: one line from x 16 to the screen's right edge, 78 half-width characters at most.
  draw_text(16, 460, tr("必殺剣必殺打数 戦闘中SPACEで発動。要SP100     【タイトル】ESC"), colour_green,
            font_main, 0);
}

void prebattle_step() {
  draw_image(0, 0, battlefield_image(), 0);
  draw_fighter();
  step_fighter_motion();
  draw_enemies();
  draw_legend();

  const int rows = level_row_shown() ? 3 : 2;
  const int ring_row = ring_mode ? 0 : 1;
  std::string labels[3] = {tr(prebattle_items[ring_row][0]), tr(prebattle_items[ring_row][1]), ""};
  // The column is centred on its wider label, the level row's at its widest level.
  int widest = std::max(width_of(tr(prebattle_items[0][0])), width_of(tr(prebattle_items[1][1])));
  if (rows == 3) {
    labels[2] = level_row_text(difficulty_setting);
    for (int level = 0; level < DIFFICULTY_COUNT; level++) widest = std::max(widest, width_of(level_row_text(level).c_str()));
  }
  const int x = (SCREEN_W - widest) >> 1;
  const int last = level_changeable() ? 2 : 1;
  if (prebattle_cursor > last) prebattle_cursor = 0;
  // Beyond --classic the menu sits in a panel of its own, below the fighter and clear of the enemies.
  const int top = fight_feel_on() ? PREBATTLE_PANEL_Y + 6 : 220;
  if (fight_feel_on()) draw_menu_panel(x - 24, PREBATTLE_PANEL_Y, x + widest + 24, PREBATTLE_PANEL_Y + 32 + 20 * (rows - 1));
  for (int i = 0; i < rows; i++) {
    const bool selected = i == prebattle_cursor;
    if (!fight_feel_on()) {
      draw_text(x, top + 20 * i, labels[i].c_str(), selected ? colour_blue : colour_white, font_main, 0);
      continue;
    }
    // As on the other menus: the selected item in white beside a vermilion mark.
    if (selected) draw_rect(x - 14, top + 20 * i + 3, x - 6, top + 20 * i + 15, colour_vermilion, 1);
    draw_text(x, top + 20 * i, labels[i].c_str(), selected ? colour_white : make_colour(176, 172, 166), font_main, 0);
  }
  move_menu_cursor(prebattle_cursor, last);
  if (prebattle_cursor == 2 && (key_hold[KEY_RIGHT] == 1 || key_hold[KEY_LEFT] == 1)) {
    change_level(key_hold[KEY_RIGHT] == 1 ? 1 : -1);
    play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
    return;
  }
  if (confirm_just_pressed()) {
    play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
    if (prebattle_cursor == 0) {
      battle_phase = PHASE_FIGHT;
      fight_start_sp = player_sp;
      if (waves_won == 0) start_run_tally();
      start_wave_tally();
    } else if (prebattle_cursor == 1) {
      ring_mode = ring_mode == 0 ? 1 : 0;
      remember_setting(SET_RING);
    } else {
      change_level(1);
    }
  }
}

void victory_step() {
  // The daily test ends on its own result and the line to share instead.
  const bool results = !classic_screens && waves_won >= 5 && !daily_on;
  draw_image(0, 0, battlefield_image(), 0);
  draw_enemies();
  if (!results) draw_fighter();  // its HP and SP would show between the results' panels
  step_fighter_motion();
  if (!classic_screens) note_won_wave();
  if (results) {
    draw_results_screen(victory_frames);
    draw_ghost_lead(true);
  } else {
    const char* text = tr("戦いに勝利した！");
    draw_verdict_plate(centred_x(text), width_of(text));
    draw_text(centred_x(text), fight_feel_on() ? VERDICT_Y : 220, text, colour_white, font_main, 0);
    draw_ghost_lead(false);
    if (daily_on && waves_won >= 5) {
      finish_daily(run_tally);
      draw_daily_result();
      copy_share_line_on_key();
    } else {
      draw_typing_panel();
    }
  }
  victory_frames++;
  if (confirm_just_pressed()) {
    play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
    if (waves_won >= 5) {
      scene = SCENE_TITLE;
    } else {
      if (training_on) {
        training_wave(waves_won);
      } else if (daily_on) {
        group_index = daily_test.group[waves_won];
      } else {
        group_index += 1;
        stage_level_wave(stage, waves_won);
      }
      reset_fighter();
      spawn_wave(group_index);
      battle_phase = PHASE_INTRO;
    }
  }
}

void defeat_step() {
  // --classic: the fallen fighter lies on the cleared black frame. Else the battlefield stays, dimmed.
  if (!classic_screens) {
    draw_image(0, 0, battlefield_image(), 0);
    draw_enemies();
    set_blend(DX_BLENDMODE_ALPHA, 190);
    draw_rect(0, 0, SCREEN_W, SCREEN_H, make_colour(8, 6, 10), 1);
    set_blend(DX_BLENDMODE_NOBLEND, 0);
  }
  draw_fighter();
  step_fighter_motion();
  const char* text = tr("戦いに敗れた…");
  const int x = (SCREEN_W - text_width_default(text, (int)std::strlen(text))) >> 1;
  draw_verdict_plate(x, text_width_default(text, (int)std::strlen(text)));
  draw_text_default(x, fight_feel_on() ? VERDICT_Y : 220, text, colour_white);
  // The daily test ends at a defeat: its result is what was typed until then, and it is not fought again.
  if (!daily_on) draw_typing_panel();
  if (daily_on) {
    finish_daily(run_tally);
    draw_daily_result();
    copy_share_line_on_key();
    if (confirm_just_pressed()) {
      play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
      scene = SCENE_TITLE;
    }
    return;
  }
  if (classic_screens) {
    if (confirm_just_pressed()) {
      play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
      scene = SCENE_TITLE;
    }
    return;
  }
  // The selected item in white beside a vermilion mark, the other in a grey that still reads on the veil.
  const char* items[2] = {tr("もう一度"), tr("タイトルへ")};
  for (int i = 0; i < 2; i++) {
    const int x = centred_x(items[i]), y = DEFEAT_MENU_Y + 20 * i;
    if (i == defeat_cursor) draw_rect(x - 14, y + 3, x - 6, y + 15, colour_vermilion, 1);
    draw_text(x, y, items[i], i == defeat_cursor ? colour_white : make_colour(150, 146, 140), font_main, 0);
  }
  move_menu_cursor(defeat_cursor, 1);
  if (!confirm_just_pressed()) return;
  if (defeat_cursor == 0) {
    play_sound(snd_lightning, DX_PLAYTYPE_BACK, 1);
    retry_wave();
  } else {
    play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
    scene = SCENE_TITLE;
  }
}

// reset_fighter must run first: it applies the between-waves HP and SP rules, which the two lines
// after it overwrite. After a won wave it would give only a fifth of the maximum HP.
void retry_wave() {
  reset_fighter();
  player_hp = player_max_hp;
  player_sp = fight_start_sp;
  spawn_wave(group_index);
  battle_phase = PHASE_INTRO;
}

void reset_battle_flow_state() {
  prebattle_cursor = 0;
  defeat_cursor = 0;
  fight_start_sp = 0;
  victory_frames = 0;
}
