// Golden screenshots: whole frames rendered headless with a fixed seed, compared with tests/golden/*.png
// within the tolerance of picture_match.h. KT_UPDATE_GOLDEN=1 rewrites the stored pictures instead.
#include <cmath>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle_fixture.h"
#include "game_support/profile_seed.h"
#include "picture_match.h"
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

void to_settings() {
  scene = SCENE_SETTINGS;
  kt::frames(2);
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
void to_records_chart_week() { to_records(8, 1); }
void to_records_keys() { to_records(30, 2); }

// The second word stage: a word of the first enemy typed to its end (its flash on screen, the next
// word begun) and two letters of the second's.
void to_words_fight() {
  ASSERT_TRUE(load_word_list());
  title_cursor = TITLE_WORDS_ITEM;
  title_words_level = 2;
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

void to_words_ring_on() { to_words_fight(); }

void to_words_ring_off() {
  ring_mode = 0;
  to_words_fight();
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

// The texts of the frame presented last, one a line: "x y width height RRGGBB text", for
// tools/scripts/measure_contrast.py to find each text's pixels and what lies around them; the first line
// says whether the screen is --classic's, which keeps its colours.
std::string presented_texts() {
  const auto& calls = platform_calls();
  int last = -1, before = -1;
  for (int i = 0; i < (int)calls.size(); i++)
    if (calls[i].op == "flip_screen") before = last, last = i;
  std::map<int, int> font_size;
  for (const auto& c : calls)
    if (c.op == "create_font") font_size[c.v[0]] = c.v[1];
  std::string out = classic_screens ? "classic\n" : "new\n";
  for (int i = before + 1; i < last; i++) {
    const PlatformCall& c = calls[i];
    const bool plain = c.op == "draw_text_default";
    if (c.op != "draw_text" && c.op != "draw_text_format" && !plain) continue;
    const int font = plain ? -1 : c.v[3];
    const int size = font_size.count(font) ? font_size[font] : 16;
    const int width = plain ? text_width_default(c.text.c_str(), (int)c.text.size())
                            : text_width(c.text.c_str(), (int)c.text.size(), font);
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %d %d %06X ", c.v[0], c.v[1], width, size + 3,
                  (unsigned)c.v[2] & 0xFFFFFFu);
    out += line + c.text + "\n";
  }
  return out;
}

// The texts without their widths, which another FreeType may round otherwise.
std::string without_widths(const std::string& texts) {
  std::string out;
  size_t at = 0;
  while (at < texts.size()) {
    size_t end = texts.find('\n', at);
    if (end == std::string::npos) end = texts.size();
    std::string line = texts.substr(at, end - at);
    size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
    size_t c = b == std::string::npos ? b : line.find(' ', b + 1);
    out += (c == std::string::npos ? line : line.substr(0, b) + line.substr(c)) + "\n";
    at = end + 1;
  }
  return out;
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
  const std::string texts_path = std::string(KT_SOURCE_DIR) + "/tests/golden/" + c.name + ".texts";
  const std::string texts = presented_texts();
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(platform_save_screenshot(path.c_str()));
    std::string why;
    ASSERT_TRUE(write_whole_file(texts_path, texts, why)) << why;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::string stored_texts, why;
  EXPECT_TRUE(read_regular_file(texts_path.c_str(), 1 << 20, stored_texts, why) && without_widths(stored_texts) == without_widths(texts))
      << texts_path << " is not this frame's texts; run with KT_UPDATE_GOLDEN=1";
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
                                           GoldenCase{"training", to_training_fight, 2, 3},
                                           GoldenCase{"records_empty_chart", to_records_empty_chart, 3, 0},
                                           GoldenCase{"records_empty_keys", to_records_empty_keys, 3, 0},
                                           GoldenCase{"records_bests", to_records_bests, 3, 0},
                                           GoldenCase{"records_chart", to_records_chart, 3, 0},
                                           GoldenCase{"records_chart_week", to_records_chart_week, 3, 0},
                                           GoldenCase{"records_keys", to_records_keys, 3, 0},
                                           GoldenCase{"records_bests_en", to_records_bests, 3, 0, "en"},
                                           GoldenCase{"records_chart_en", to_records_chart, 3, 0, "en"},
                                           GoldenCase{"records_keys_en", to_records_keys, 3, 0, "en"},
                                           GoldenCase{"title_en", to_title, 1, 0, "en"},
                                           GoldenCase{"prebattle_en", to_prebattle, 2, 2, "en"},
                                           GoldenCase{"victory_panel_en", to_victory_panel, 2, 4, "en"},
                                           GoldenCase{"defeat_menu", to_defeat_menu, 2, 5},
                                           GoldenCase{"defeat_menu_en", to_defeat_menu, 2, 5, "en"},
                                           GoldenCase{"settings", to_settings, 4, 0},
                                           GoldenCase{"results", to_results, 2, 4},
                                           GoldenCase{"wipe", to_wipe, 2, 1},
                                           GoldenCase{"results_en", to_results, 2, 4, "en"},
                                           GoldenCase{"settings_en", to_settings, 4, 0, "en"}),
                         [](const auto& info) { return std::string(info.param.name); });
