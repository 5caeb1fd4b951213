// Golden screenshots: whole frames rendered headless with a fixed seed, compared with tests/golden/*.png
// within the tolerance of picture_match.h. KT_UPDATE_GOLDEN=1 rewrites the stored pictures instead.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle_fixture.h"
#include "game_support/profile_seed.h"
#include "picture_match.h"
#include "combatants/wave.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "title/title.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"
#include "typing/word_list.h"

using kt::frame;

namespace {

void to_title() { frame(); }
// The seven items on the narrow scroll, as they always were.
void to_classic_title() {
  classic_screens = true;
  frame();
}

void to_prebattle() {
  kt::tap(KEY_SPACE);  // STAGE1
  frame();
  kt::frames(11);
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

// The records screen on a profile of its own, at a page reached with the right key; the first page's
// profile has word-stage clears as well.
void to_records(int seeded_days, int page) {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  if (seeded_days) kt::seed_profile(seeded_days, 40);
  if (seeded_days && page == 0) kt::seed_word_runs();  // the word stages' rows filled in too
  store_pin_clock(kt::SEED_TODAY);
  scene = SCENE_RECORDS;
  frame();
  for (int p = 0; p < page; p++) {
    kt::tap(205);  // right
    kt::frames(2);
  }
  frame();
}
void to_records_empty_chart() { to_records(0, 1); }
void to_records_empty_keys() { to_records(0, 2); }
void to_records_bests() { to_records(30, 0); }
void to_records_chart() { to_records(30, 1); }
void to_records_keys() { to_records(30, 2); }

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
  pace.strikes = 600;
  pace.fight_seconds = 300;
  start_training_plan(plan_training(history, pace));
  kt::frames(11);
  kt::tap(KEY_SPACE);
  kt::frames(40);
}

struct GoldenCase {
  const char* name;
  void (*reach)();
  int scene;
  int phase;  // 0: not in battle
  const char* language = "ja";
};

class Golden : public kt::GameTest, public ::testing::WithParamInterface<GoldenCase> {};

std::vector<unsigned> presented_picture() {
  std::vector<unsigned> pixels;
  for (int y = 0; y < SCREEN_H; y++)
    for (int x = 0; x < SCREEN_W; x++) pixels.push_back(platform_presented_pixel(x, y));
  return pixels;
}

// Decodes a stored PNG through the platform itself: drawn opaque onto a cleared back buffer.
bool stored_picture(const std::string& path, std::vector<unsigned>& pixels) {
  const int image = load_image(path.c_str());
  if (image == INVALID_HANDLE) return false;
  clear_screen();
  draw_image(0, 0, image, 0);
  pixels.clear();
  for (int y = 0; y < SCREEN_H; y++)
    for (int x = 0; x < SCREEN_W; x++) pixels.push_back(platform_back_pixel(x, y));
  return true;
}

}  // namespace

TEST_P(Golden, FrameMatchesTheStoredPicture) {
  const GoldenCase c = GetParam();
  ASSERT_TRUE(set_language(c.language));
  c.reach();
  ASSERT_EQ(scene, c.scene);
  if (c.phase) {
    ASSERT_EQ(battle_phase, c.phase);
  }

  const std::string path = std::string(KT_SOURCE_DIR) + "/tests/golden/" + c.name + ".png";
  const char* update = std::getenv("KT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(platform_save_screenshot(path.c_str()));
    GTEST_SKIP() << "rewrote " << path;
  }
  const std::vector<unsigned> actual = presented_picture();
  std::vector<unsigned> expected;
  ASSERT_TRUE(stored_picture(path, expected)) << path << " missing; run with KT_UPDATE_GOLDEN=1";
  const kt::PictureDifference d = kt::compare_pictures(actual, expected, SCREEN_W);
  if (!d.matches()) {
    const std::string saved = kt::make_temp_dir() + "/" + c.name + ".png";
    platform_save_screenshot(saved.c_str());  // still the presented frame
    ADD_FAILURE() << d.off << " pixels off (at most " << kt::kMaxOffPixels << "), " << d.crowded
                  << " of them in patches (none allowed), first at (" << d.first % SCREEN_W << ", " << d.first / SCREEN_W
                  << "); this run's picture: " << saved;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Golden,
                         ::testing::Values(GoldenCase{"title", to_title, 1, 0},
                                           GoldenCase{"title_classic", to_classic_title, 1, 0},
                                           GoldenCase{"prebattle", to_prebattle, 2, 2},
                                           GoldenCase{"fight", to_fight, 2, 3},
                                           GoldenCase{"victory", to_victory, 2, 4},
                                           GoldenCase{"defeat", to_defeat, 2, 5},
                                           GoldenCase{"victory_panel", to_victory_panel, 2, 4},
                                           GoldenCase{"words_ring_on", to_words_ring_on, 2, 3},
                                           GoldenCase{"words_ring_off", to_words_ring_off, 2, 3},
                                           GoldenCase{"words_boss", to_words_boss, 2, 3},
                                           GoldenCase{"training", to_training_fight, 2, 3},
                                           GoldenCase{"records_empty_chart", to_records_empty_chart, 3, 0},
                                           GoldenCase{"records_empty_keys", to_records_empty_keys, 3, 0},
                                           GoldenCase{"records_bests", to_records_bests, 3, 0},
                                           GoldenCase{"records_chart", to_records_chart, 3, 0},
                                           GoldenCase{"records_keys", to_records_keys, 3, 0},
                                           GoldenCase{"records_bests_en", to_records_bests, 3, 0, "en"},
                                           GoldenCase{"records_chart_en", to_records_chart, 3, 0, "en"},
                                           GoldenCase{"records_keys_en", to_records_keys, 3, 0, "en"},
                                           GoldenCase{"title_en", to_title, 1, 0, "en"},
                                           GoldenCase{"prebattle_en", to_prebattle, 2, 2, "en"},
                                           GoldenCase{"victory_panel_en", to_victory_panel, 2, 4, "en"}),
                         [](const auto& info) { return std::string(info.param.name); });
