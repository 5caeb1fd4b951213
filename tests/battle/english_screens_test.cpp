// Every screen in English: no Japanese character in any text it draws, but the game's name.
#include <cstring>
#include <set>
#include <string>

#include "battle_fixture.h"
#include "progress/profile.h"
#include "shared/keyboard_layout.h"
#include "shell/comforts.h"
#include "typing/typing_stats.h"

using kt::frame;

namespace {

// The first Japanese character of a UTF-8 text (kana, CJK punctuation, ideographs, full-width
// forms), "" when there is none.
std::string first_japanese(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = text[i];
    // The lead byte gives the length of the character: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, else four.
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For 鍵 (E9 8D B5) n is 3, the mask is 0x0F
    // and cp starts at 9; the two following bytes add six bits each, giving 0x9375, an ideograph.
    // The bound on i + k keeps a text cut off inside a character from being read past its end.
    unsigned cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n && i + k < text.size(); k++) cp = cp << 6 | (text[i + k] & 0x3F);
    if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF))
      return text.substr(i, n);
    i += n;
  }
  return "";
}

std::string without_game_name(std::string text) {
  // Each pass shortens the text, so the loop ends once no copy of the name is left.
  for (size_t at; (at = text.find("鍵闘記")) != std::string::npos;) text.erase(at, std::strlen("鍵闘記"));
  return text;
}

// A wave with one front and one back enemy whose threat readouts show before the fight.
void wave() { BattleTest::make_wave({Member{.interval = 600}, Member{.row = ROW_BACK, .x = 300}}); }

void title() { scene = 1; }
// Only queues the keys: item i is pressed at frame 2i from now and released at 2i + 1. They take
// effect in the 30 frames texts_of runs afterwards, which is room for 15 items.
void title_help_lines() {
  scene = 1;
  for (int i = 0; i < title_item_count(); i++) {  // down the menu, to every item's help line
    platform_key_event(platform_frame() + 2 * i, KEY_S, true);
    platform_key_event(platform_frame() + 2 * i + 1, KEY_S, false);
  }
}
void title_player_layout() {
  platform_inject_layout("azertyuiop", "qsdfghjklm", "wxcvbn");
  setup_keyboard_layout();
  scene = 1;
}
void title_sound_readout() {
  scene = 1;
  kt::tap(68);  // F10
}
void title_profile_notice() {
  const std::string dir = kt::make_temp_dir();
  kt::write_file(dir + "/profile.sqlite3", "not a database");
  store_open(dir + "/profile.sqlite3");  // moved aside, with a notice for the player
  scene = 1;
}
void settings() {
  store_open(kt::make_temp_dir() + "/profile.sqlite3");
  scene = SCENE_SETTINGS;
}
void records() { scene = SCENE_RECORDS; }
void prebattle(bool normal) {
  normal_mode = normal;
  wave();
  BattleTest::skip_intro(PHASE_PREBATTLE);
}
void fight() {
  wave();
  BattleTest::skip_intro(PHASE_FIGHT);
}
// The tallies are filled after the intro is skipped, so that the typist's panel has figures to
// show: 27 right presses in 600 frames are 162 a minute, and letter 5 (F) gives the line of missed
// letters.
void victory_wave() {
  wave();
  BattleTest::skip_intro(PHASE_VICTORY);
  waves_won = 1;
  wave_tally.presses = 30;
  wave_tally.misses = 3;
  wave_tally.fight_frames = 600;
  wave_tally.letter_misses[5] = 3;
}
// Five waves won bring up the run's results instead of one wave's figures, hence run_tally.
void victory_stage() {
  wave();
  BattleTest::skip_intro(PHASE_VICTORY);
  waves_won = 5;
  run_tally.presses = 100;
  run_tally.fight_frames = 2400;
  run_tally.letter_times[0] = {30, 40, 50};
}
void defeat() {
  wave();
  BattleTest::skip_intro(PHASE_DEFEAT);
  wave_tally.presses = 10;
  wave_tally.fight_frames = 300;
}

// reach is a plain function pointer, so a lambda given for it must capture nothing.
struct Screen {
  const char* name;
  void (*reach)();
  bool japanese_texts;  // draws texts that are Japanese in Japanese
};

}  // namespace

class EnglishScreens : public BattleTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // Every text the screen draws in its first frames, in a fresh game in `language`.
  std::set<std::string> texts_of(const Screen& s, const char* language) {
    // A test calls this twice, so the fixture is rebuilt by hand. Tearing down first keeps the
    // calls paired with the SetUp before the test and the TearDown after it.
    TearDown();
    SetUp();
    // The language comes before reach, since a screen may make texts on the way, as the profile
    // notice does.
    EXPECT_TRUE(set_language(language));
    s.reach();
    kt::clear_calls();
    kt::frames(30);
    std::set<std::string> texts;
    for (const char* op : {"draw_text", "draw_text_default", "draw_text_format"})
      for (const PlatformCall& c : kt::calls_of(op)) texts.insert(c.text);
    return texts;
  }
};

// The Japanese run checks the detector itself: a screen marked true must yield a hit, and one
// marked false none at all.
TEST_P(EnglishScreens, ShowNoJapaneseButTheGamesName) {
  const Screen s = GetParam();
  int japanese = 0;
  for (const std::string& t : texts_of(s, "ja")) japanese += !first_japanese(t).empty();
  EXPECT_EQ(japanese > 0, s.japanese_texts) << "in Japanese";

  const std::set<std::string> texts = texts_of(s, "en");
  // Without this a screen that drew nothing would pass the loop below.
  EXPECT_GT(texts.size(), 1u) << "the screen drew its texts";
  for (const std::string& t : texts)
    EXPECT_EQ(first_japanese(without_game_name(t)), "") << "in \"" << t << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EnglishScreens,
    ::testing::Values(Screen{"title", title, true}, Screen{"title_help_lines", title_help_lines, true},
                      Screen{"title_player_layout", title_player_layout, true},
                      Screen{"title_sound_readout", title_sound_readout, true},
                      Screen{"title_profile_notice", title_profile_notice, true},
                      Screen{"settings", settings, true}, Screen{"records", records, true},
                      Screen{"prebattle_normal", [] { prebattle(true); }, true},
                      Screen{"prebattle_practice", [] { prebattle(false); }, true},
                      Screen{"fight", fight, false}, Screen{"victory_wave", victory_wave, true},
                      Screen{"victory_stage", victory_stage, true}, Screen{"defeat", defeat, true}),
    [](const auto& info) { return std::string(info.param.name); });
