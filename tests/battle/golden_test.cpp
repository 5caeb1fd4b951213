// Golden screenshots of the battle's screens (game_support/golden.h).
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "combatants/wave.h"
#include "game_support/golden.h"
#include "game_support/profile_seed.h"
#include "progress/profile.h"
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
                                           GoldenCase{"wipe", to_wipe, 2, 1}),
                         kt::golden_name);
