// One whole stage run played in-process by the autoplayer, stopped as soon as it is over; shared by
// the balance sweep and its test.
#pragma once
#include <cstdio>
#include <string>

#include "battle/battle_flow.h"
#include "battle/fighter.h"
#include "battle/wave.h"
#include "assets/data_files.h"
#include "platform/headless.h"
#include "shell/keyboard.h"
#include "shell/shell.h"
#include "title/title.h"
#include "typing/autoplay.h"

struct BalanceRun {
  int stage = 1;          // 1..4
  bool practice = false;  // practice mode instead of normal
  double kps = 1;         // key presses per second
  double accuracy = 1;    // share of presses that are a target letter
  bool sword = true;      // false: never release the special sword
  unsigned seed = 1;
  int only_wave = 0;      // 1..5: fight just this wave of the stage, from full HP (tuning)
};

struct BalanceResult {
  bool started = false;  // the game started and the stage began
  bool ended = false;    // back on the title before the frame limit
  bool won = false;
  int wave = 0;          // wave the run ended in, 1..5 (5 when won)
  long frames = 0;       // from the stage's first frame to the title's return
  double hp_left = 0;    // fighter HP when the run ended
  int fight_sp[5] = {0};     // SP as each wave's fight began
  double fight_hp[5] = {0};  // HP as each wave's fight began
};

// A run longer than an hour of game time counts as not won.
constexpr long BALANCE_FRAME_LIMIT = 60L * 60 * 60;

// Presses `code` for two frames from `frame`, then leaves it up for two; returns the next free frame.
inline int balance_tap(int frame, int code) {
  platform_key_event(frame, code, true);
  platform_key_event(frame + 2, code, false);
  return frame + 4;
}

inline BalanceResult play_balance_run(const BalanceRun& r) {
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
  std::snprintf(setting, sizeof setting, "%g:%g%s", r.kps, r.accuracy, r.sword ? "" : ":nosword");
  if (!autoplay_configure(setting)) return out;
  // The autoplayer's slips differ from seed to seed, like the letters do.
  autoplay_seed(r.seed * 2654435761u + 1u);

  // The title menu: the mode item is the fifth; the stages are the first four.
  int f = 2;
  if (r.practice) {
    for (int i = 0; i < 4; i++) f = balance_tap(f, KEY_S);
    f = balance_tap(f, KEY_SPACE);
    for (int i = 0; i < 4; i++) f = balance_tap(f, KEY_W);
  }
  for (int i = 1; i < r.stage; i++) f = balance_tap(f, KEY_S);
  balance_tap(f, KEY_SPACE);

  if (game_start() != START_OK) {
    game_end();
    return out;
  }
  const long title_limit = 200;
  long frame = 0;
  long start = -1;
  int last_phase = 0;
  while (run_frame()) {
    frame++;
    if (scene == 2 && battle_phase == 3 && last_phase != 3 && waves_won < 5) {
      out.fight_sp[waves_won] = player_sp;
      out.fight_hp[waves_won] = player_hp;
    }
    last_phase = scene == 2 ? battle_phase : 0;
    if (start < 0) {
      if (scene == 2) {
        start = frame;
        if (r.only_wave > 1) {
          group_index += r.only_wave - 1;
          waves_won = r.only_wave - 1;
          spawn_wave(group_index);
        }
      } else if (frame > title_limit) {
        break;
      }
      continue;
    }
    if (r.only_wave > 0 && (waves_won >= r.only_wave || battle_phase == 5)) break;
    if (scene != 2 || frame - start > BALANCE_FRAME_LIMIT) break;
  }
  out.started = start >= 0 && stage == r.stage && normal_mode == (r.practice ? 0 : 1);
  out.ended = start >= 0 && (scene == 1 || (r.only_wave > 0 && (waves_won >= r.only_wave || battle_phase == 5)));
  out.won = r.only_wave > 0 ? waves_won >= r.only_wave : out.ended && waves_won >= 5;
  out.wave = waves_won >= 5 ? 5 : waves_won + 1;
  out.frames = start >= 0 ? frame - start : 0;
  out.hp_left = player_hp;
  game_end();
  return out;
}
