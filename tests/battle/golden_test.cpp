// Golden screenshots of the battle's screens (game_support/golden.h).
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "combatants/wave.h"
#include "game_support/golden.h"
#include "game_support/profile_seed.h"
#include "progress/daily.h"
#include "progress/profile.h"
#include "shared/difficulty.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "title/title.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"
#include "typing/word_list.h"

using kt::frame;
using kt::Golden;
using kt::GoldenCase;

namespace {

void to_prebattle() {
  kt::tap(KEY_SPACE);  // STAGE1
  frame();
  kt::frames(11);
}

// Wave 2's menu of a run at hard: the run's level only shown.
void to_later_prebattle_at_a_level() {
  difficulty_setting = DIFFICULTY_HARD;
  to_prebattle();
  kt::tap(KEY_SPACE);
  kt::frames(40);
  for (int i = 0; i < MAX_MEMBERS; i++) {
    if (enemy_slots[i].state <= 0) continue;
    enemy_slots[i].hp = 0;
    queue_hit_wobble(i);
  }
  for (int f = 0; f < 200 && battle_phase == PHASE_FIGHT; f++) frame();
  frame();
  kt::tap(KEY_SPACE);
  kt::frames(14);
}

// Halfway through the ink's wipe from the title into stage 1.
void to_wipe() {
  kt::tap(KEY_SPACE);
  frame();
  kt::frames(6);
}

void to_fight() {
  to_prebattle();
  kt::tap(KEY_SPACE);
  kt::frames(40);
}

// The screens as they always were; the typist's panel has its own picture.
void win_the_fight() {
  for (int i = 0; i < MAX_MEMBERS; i++) {
    if (enemy_slots[i].state <= 0) continue;
    enemy_slots[i].hp = 0;
    queue_hit_wobble(i);
  }
  for (int f = 0; f < 200 && battle_phase == 3; f++) frame();
  frame();
}

void to_victory() {
  classic_screens = true;
  to_fight();
  win_the_fight();
}

void to_defeat() {
  classic_screens = true;
  to_fight();
  player_hp = 1;
  enemy_slots[0].attack = 1000;
  enemy_slots[0].attack_countdown = 1;
  for (int f = 0; f < 30 && battle_phase == 3; f++) frame();
  kt::frames(25);
}

// The defeat beside --classic: the battlefield dimmed under the menu, "retry" selected.
void to_defeat_menu() {
  to_fight();
  player_hp = 1;
  enemy_slots[0].attack = 1000;
  enemy_slots[0].attack_countdown = 1;
  for (int f = 0; f < 30 && battle_phase == 3; f++) frame();
  kt::frames(25);
}

// A fight with a few strikes and two wrong keys, then the victory with its figures.
void to_victory_panel() {
  to_fight();
  for (int round = 0; round < 6; round++) {
    for (int i = 0; i < MAX_MEMBERS; i++) {
      if (enemy_slots[i].state <= 0 || enemy_slots[i].row != ROW_FRONT || ring_state[i] != RING_READY) continue;
      kt::tap(letter_key_code[ring_target_letter(i)]);
      break;
    }
    kt::frames(2 + 3 * round);
    if (round % 3 == 1) {
      kt::tap(letter_key_code[16]);  // Q: on no ring of the middle row's stage
      kt::frames(2);
    }
  }
  win_the_fight();
}

// A stage run on a profile of its own to its results: each wave a few strikes more, then won; the
// results' first clear has slid in.
void to_results();
void to_results_at_a_level() {
  difficulty_setting = DIFFICULTY_MASTER;
  to_results();
}

void to_results() {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  store_pin_clock(kt::SEED_TODAY);
  to_fight();
  for (int wave = 0; wave < 5; wave++) {
    for (int round = 0; round < 2 + wave; round++) {
      for (int i = 0; i < MAX_MEMBERS; i++) {
        if (enemy_slots[i].state <= 0 || enemy_slots[i].row != ROW_FRONT || ring_state[i] != RING_READY) continue;
        kt::tap(letter_key_code[ring_target_letter(i)]);
        break;
      }
      kt::frames(12 - 2 * wave);
    }
    win_the_fight();
    if (wave == 4) break;
    kt::tap(KEY_SPACE);
    kt::frames(12);
    kt::tap(KEY_SPACE);
    kt::frames(40);
  }
  kt::frames(40);
}

// A word stage's fight: a word of the first enemy typed to its end (its flash on screen, the next word
// begun) and two letters of the second's, its romaji typed in part.
void to_words_fight(int level) {
  ASSERT_TRUE(load_word_list());
  title_cursor = TITLE_WORDS_ITEM;
  title_words_level = level;
  to_fight();
  int slot = -1;
  for (int i = 0; i < MAX_MEMBERS && slot < 0; i++)
    if (enemy_slots[i].state > 0 && enemy_slots[i].row == ROW_FRONT) slot = i;
  ASSERT_GE(slot, 0);
  const std::string first = enemy_words[slot].text;
  for (int k = 0; k < 40 && enemy_words[slot].text == first; k++) {
    kt::tap(letter_key_code[ring_target_letter(slot)]);
    kt::frames(5);
  }
  for (int i = slot + 1; i < MAX_MEMBERS; i++) {
    if (enemy_slots[i].state <= 0 || enemy_slots[i].row != ROW_FRONT) continue;
    for (int k = 0; k < 2; k++) {
      kt::tap(letter_key_code[ring_target_letter(i)]);
      kt::frames(5);
    }
    break;
  }
}

void to_words_ring_on() { to_words_fight(1); }

void to_words_ring_off() {
  ring_mode = 0;
  to_words_fight(2);
}

// The third word stage's boss wave, the serpent and its heads, with four letters of one phrase typed.
void to_words_boss() {
  ASSERT_TRUE(load_word_list());
  title_cursor = TITLE_WORDS_ITEM;
  title_words_level = 3;
  kt::tap(KEY_SPACE);
  frame();
  waves_won = 4;
  group_index += 4;
  spawn_wave(group_index);
  battle_phase = PHASE_INTRO;
  kt::frames(11);
  kt::tap(KEY_SPACE);
  kt::frames(40);
  int slot = -1;
  for (int i = 0; i < MAX_MEMBERS && slot < 0; i++)
    if (enemy_slots[i].state > 0 && enemy_slots[i].row == ROW_FRONT) slot = i;
  ASSERT_GE(slot, 0);
  for (int k = 0; k < 4; k++) {
    kt::tap(letter_key_code[ring_target_letter(slot)]);
    kt::frames(5);
  }
}

// The daily training's first fight, built from a made-up fortnight: a typist of all three rows who
// misses Q, Z and X four times in ten, at two presses a second.
void to_training_fight() {
  std::vector<StoreRecentPress> history;
  for (int day = 0; day < 14; day++)
    for (int l = 0; l < 26; l++)
      for (int i = 0; i < 10; i++) {
        StoreRecentPress p;
        p.asked = p.pressed = (char)('A' + l);
        p.struck = !(std::string("QZX").find(p.asked) != std::string::npos && i < 4);
        p.ms = 400 + 10 * l;
        p.age_days = day;
        history.push_back(p);
      }
  StorePace pace;
  pace.presses_struck = 600;
  pace.fight_seconds = 300;
  start_training_plan(plan_training(history, pace));
  kt::frames(11);
  kt::tap(KEY_SPACE);
  kt::frames(40);
}

// The daily test of 2027-02-01 taken as the day's result, over a profile holding a practice attempt of
// the same test cleared in 41.5 s: three enemies beaten every 2.5 s of each wave, the wave won 0.8 s later.
long seed_daily_best() {
  long day = 0;
  EXPECT_TRUE(parse_date("2027-02-01", day));
  EXPECT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  StoreRun r;
  r.stage = STAGE_DAILY;
  r.layout = "auto";
  r.daily_day = day;
  store_run_begin(r);
  long t = 0;
  StoreTally run;
  for (int w = 1; w <= 5; w++) {
    std::vector<StoreMark> marks;
    for (int e = 0; e < 3; e++) marks.push_back({t += 2500, MARK_FALL});
    marks.push_back({t += 800, MARK_WAVE_END});
    StoreTally wave;
    wave.result = "won";
    wave.wave = w;
    wave.fight_seconds = 8.3;
    wave.presses = 40;
    wave.presses_struck = 38;
    wave.misses = 2;
    run.result = w == 5 ? "cleared" : "left";
    run.wave = w;
    run.fight_seconds += wave.fight_seconds;
    run.presses += wave.presses;
    run.presses_struck += wave.presses_struck;
    run.misses += wave.misses;
    EXPECT_TRUE(store_run_wave(wave, {}, run, marks));
  }
  return day;
}

void start_daily_fight() {
  start_daily(seed_daily_best());
  daily_test.counts = true;  // whatever the machine's date: the golden shows the day's own result
  kt::frames(11);
  kt::tap(KEY_SPACE);
  frame();
}

// A few of the front enemies' letters typed, waiting a little after each.
void strike_front(int strikes, int wait) {
  for (int k = 0; k < strikes; k++) {
    for (int i = 0; i < MAX_MEMBERS; i++) {
      if (enemy_slots[i].state <= 0 || enemy_slots[i].row != ROW_FRONT || ring_state[i] != RING_READY) continue;
      kt::tap(letter_key_code[ring_target_letter(i)]);
      break;
    }
    kt::frames(wait);
  }
}

// The first fight 5.5 s in: the ghost has beaten two, the player fewer.
void to_daily_ghost() {
  start_daily_fight();
  strike_front(6, 20);
  kt::frames(330 - 6 * 20);
}

// Every wave won with a few letters typed: the result and the line to share, ahead of the ghost.
void to_daily_result() {
  start_daily_fight();
  for (int w = 0; w < 5; w++) {
    if (w > 0) {
      kt::tap(KEY_SPACE);  // the victory's confirm, then the next wave's intro and its menu
      frame();
      kt::frames(11);
      kt::tap(KEY_SPACE);
      frame();
    }
    strike_front(4 + w, 12);
    win_the_fight();
  }
  kt::frames(2);
}

}  // namespace

TEST_P(Golden, FrameMatchesTheStoredPicture) { kt::expect_golden_frame(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Screens, Golden,
                         ::testing::Values(GoldenCase{"prebattle", to_prebattle, 2, 2},
                                           GoldenCase{"fight", to_fight, 2, 3},
                                           GoldenCase{"victory", to_victory, 2, 4},
                                           GoldenCase{"defeat", to_defeat, 2, 5},
                                           GoldenCase{"victory_panel", to_victory_panel, 2, 4},
                                           GoldenCase{"words_ring_on", to_words_ring_on, 2, 3},
                                           GoldenCase{"words_ring_off", to_words_ring_off, 2, 3},
                                           GoldenCase{"words_boss", to_words_boss, 2, 3},
                                           GoldenCase{"training", to_training_fight, 2, 3},
                                           GoldenCase{"prebattle_en", to_prebattle, 2, 2, "en"},
                                           GoldenCase{"victory_panel_en", to_victory_panel, 2, 4, "en"},
                                           GoldenCase{"defeat_menu", to_defeat_menu, 2, 5},
                                           GoldenCase{"defeat_menu_en", to_defeat_menu, 2, 5, "en"},
                                           GoldenCase{"results", to_results, 2, 4},
                                           GoldenCase{"results_en", to_results, 2, 4, "en"},
                                           GoldenCase{"results_master", to_results_at_a_level, 2, 4},
                                           GoldenCase{"prebattle_wave2_hard_en", to_later_prebattle_at_a_level, 2, 2, "en"},
                                           GoldenCase{"wipe", to_wipe, 2, 1},
                                           GoldenCase{"daily_ghost", to_daily_ghost, 2, 3},
                                           GoldenCase{"daily_ghost_en", to_daily_ghost, 2, 3, "en"},
                                           GoldenCase{"daily_result", to_daily_result, 2, 4},
                                           GoldenCase{"daily_result_en", to_daily_result, 2, 4, "en"}),
                         kt::golden_name);
