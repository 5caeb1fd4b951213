// One whole stage run played in-process by the autoplayer.
#include "balance_run.h"

#include <cstdio>

#include "assets/data_files.h"
#include "battle/battle_flow.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"
#include "platform/control.h"
#include "progress/profile.h"
#include "progress/training.h"
#include "shared/difficulty.h"
#include "shared/keyboard.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shell/autoplay.h"
#include "shell/shell.h"
#include "title/title.h"
#include "typing/stage_level.h"
#include "typing/typing_stats.h"

// Presses `code` for two frames from `frame`, then leaves it up for two; returns the next free frame.
static int balance_tap(int frame, int code) {
  platform_key_event(frame, code, true);
  platform_key_event(frame + 2, code, false);
  return frame + 4;
}

BalanceResult play_balance_run(const BalanceRun& r) {
  BalanceResult out;
  reset_all_game_state();
  run_options = RunOptions{};
  run_options.headless = true;
  run_options.no_draw = true;
  PlatformOptions po;
  po.headless = true;
  po.seeded = true;
  po.seed = r.seed;
  po.render = false;
  platform_configure(po);

  char setting[64];
  const char* players[3] = {"", ":human", ":mash"};
  // In a word stage the human typist types each word whole, as people do.
  const bool whole = r.player == BALANCE_HUMAN && r.stage >= STAGE_WORDS_FIRST;
  std::snprintf(setting, sizeof setting, "%g:%g%s%s%s%s%s", r.kps, r.accuracy, r.sword ? "" : ":nosword",
                players[r.player < 0 || r.player > 2 ? 0 : r.player], whole ? ":whole" : "", r.weak ? ":" : "",
                r.weak ? r.weak : "");
  if (!autoplay_configure(setting)) return out;
  strict_rule = r.strict;
  difficulty_setting = r.difficulty;
  // The autoplayer's slips differ from seed to seed, like the letters do.
  autoplay_seed(r.seed * 2654435761u + 1u);

  if (r.profile) store_open(r.profile);
  // The title menu, walked down from STAGE1 as a player would; the stages are the first four items.
  int f = 2;
  if (r.training) {
  } else if (r.practice) {
    for (int i = 0; i < TITLE_MODE_ITEM; i++) f = balance_tap(f, KEY_S);
    f = balance_tap(f, KEY_SPACE);
    for (int i = 0; i < TITLE_MODE_ITEM; i++) f = balance_tap(f, KEY_W);
  }
  if (r.training) {
  } else if (r.stage >= STAGE_WORDS_FIRST) {
    // RIGHT on the word stages' item moves its level on.
    for (int i = 0; i < TITLE_WORDS_ITEM; i++) f = balance_tap(f, KEY_S);
    for (int i = STAGE_WORDS_FIRST; i < r.stage; i++) f = balance_tap(f, KEY_RIGHT);
    balance_tap(f, KEY_SPACE);
  } else {
    for (int i = 1; i < r.stage; i++) f = balance_tap(f, KEY_S);
    balance_tap(f, KEY_SPACE);
  }

  if (game_start() != START_OK) {
    game_end();
    return out;
  }
  if (r.training) {
    // Each seed plays the plan of the same profile: the training itself is not stored.
    start_training();
    store_close();
    out.training_stage = training_plan.from_history ? training_plan.base_stage : 0;
    out.training_speed = training_plan.speed;
    out.training_hp_scale = training_plan.hp_scale;
    out.training_interval_scale = training_plan.interval_scale;
    out.training_letters_cost = training_plan.letters_cost;
  }
  const long title_limit = 200;
  long frame = 0;
  long start = -1;
  int last_phase = 0;
  bool retrying = false;  // the wave under way is being fought again
  int won_before = 0;
  while (run_frame()) {
    frame++;
    if (waves_won > won_before && retrying) out.retry_wins++, retrying = false;
    won_before = waves_won;
    if (scene == SCENE_BATTLE && battle_phase == PHASE_FIGHT && last_phase != PHASE_FIGHT && waves_won < 5) {
      out.fight_sp[waves_won] = player_sp;
      out.fight_hp[waves_won] = player_hp;
    }
    last_phase = scene == SCENE_BATTLE ? battle_phase : 0;
    if (start < 0) {
      if (scene == SCENE_BATTLE) {
        start = frame;
        if (r.only_wave > 1) {
          group_index += r.only_wave - 1;
          waves_won = r.only_wave - 1;
          stage_level_wave(stage, waves_won);
          spawn_wave(group_index);
        }
      } else if (frame > title_limit) {
        break;
      }
      continue;
    }
    if (scene == SCENE_BATTLE && battle_phase == PHASE_DEFEAT && out.lost_fights < r.retries) {
      if (out.lost_fights++ == 0) out.first_lost = waves_won + 1;
      retrying = true;
      retry_wave();
      continue;
    }
    if (r.only_wave > 0 && (waves_won >= r.only_wave || battle_phase == PHASE_DEFEAT)) break;
    if (scene != SCENE_BATTLE || frame - start > BALANCE_FRAME_LIMIT) break;
  }
  out.started = start >= 0 && (r.training ? out.training_stage > 0 : stage == r.stage && normal_mode == (r.practice ? 0 : 1));
  out.ended = start >= 0 && (scene == SCENE_TITLE || (r.only_wave > 0 && (waves_won >= r.only_wave || battle_phase == PHASE_DEFEAT)));
  out.won = r.only_wave > 0 ? waves_won >= r.only_wave : out.ended && waves_won >= 5;
  out.wave = waves_won >= 5 ? 5 : waves_won + 1;
  out.frames = start >= 0 ? frame - start : 0;
  out.hp_left = player_hp;
  out.misses = run_tally.misses;
  game_end();
  return out;
}
