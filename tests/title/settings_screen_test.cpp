// The settings screen: each line changes its setting at once and keeps it in the profile; the records
// screen shows the bests the profile holds.
#include <filesystem>
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "progress/profile.h"
#include "progress/settings_store.h"
#include "shared/difficulty.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "support/sql_text.h"
#include "title/settings_screen.h"

namespace {

class SettingsScreenTest : public kt::GameTest {
 protected:
  std::string dir;
  void SetUp() override {
    kt::GameTest::SetUp();
    dir = kt::make_temp_dir();
    ASSERT_TRUE(store_open(dir + "/profile.sqlite3"));
    scene = SCENE_SETTINGS;
  }
  // Moves the cursor to `line` and presses `key` there.
  static void press_on(int line, int key) {
    settings_cursor = line;
    kt::tap(key);
    kt::frames(2);
  }
};

TEST_F(SettingsScreenTest, EachLineChangesItsSettingAtOnceAndKeepsIt) {
  struct Case {
    int line, key;
    const char* name;
    const char* stored;
    bool (*in_force)();
  };
  const Case cases[] = {
      {0, KEY_SPACE, "strict", "on", [] { return strict_rule; }},
      {1, KEY_ENTER, "layout", "qwerty", [] { return layout_setting == LAYOUT_QWERTY; }},
      {2, KEY_SPACE, "sound", "off", [] { return sound_on == 0; }},
      {3, KEY_LEFT, "volume", "90", [] { return sound_volume == 90; }},
      {4, KEY_SPACE, "screen", "fullscreen", [] { return screen_setting == SCREEN_FULL; }},
      {4, KEY_LEFT, "screen", "ask", [] { return screen_setting == SCREEN_ASK; }},
      {5, KEY_SPACE, "fps", "off", [] { return !fps_shown; }},
      // The language: following the system, then each language the game has, shown at once.
      {6, KEY_SPACE, "language", "ja", [] { return std::string(current_language()) == "ja"; }},
      {6, KEY_SPACE, "language", "en", [] { return std::string(tr("戻る")) == "Back"; }},
      {6, KEY_LEFT, "language", "ja", [] { return std::string(current_language()) == "ja"; }},
      {7, KEY_SPACE, "ghost", "off", [] { return !ghost_shown; }},
      {7, KEY_RIGHT, "ghost", "on", [] { return ghost_shown; }},
      // The level, round its ends either way.
      {SETTINGS_DIFFICULTY, KEY_RIGHT, "difficulty", "hard",
       [] { return difficulty_setting == DIFFICULTY_HARD && std::string(settings_value(SETTINGS_DIFFICULTY)) == "難しい＋厳しい判定"; }},
      {SETTINGS_DIFFICULTY, KEY_SPACE, "difficulty", "master", [] { return difficulty_setting == DIFFICULTY_MASTER; }},
      {SETTINGS_DIFFICULTY, KEY_RIGHT, "difficulty", "easy", [] { return std::string(settings_value(SETTINGS_DIFFICULTY)) == "易しい"; }},
      {SETTINGS_DIFFICULTY, KEY_LEFT, "difficulty", "master", [] { return std::string(settings_value(SETTINGS_DIFFICULTY)) == "達人＋厳しい判定"; }},
      // The daily goal: off, then minutes from 5 to 60, round the ends either way.
      {SETTINGS_DAILY_GOAL, KEY_SPACE, "daily_goal", "5", [] { return daily_goal_minutes == 5; }},
      {SETTINGS_DAILY_GOAL, KEY_RIGHT, "daily_goal", "10", [] { return daily_goal_minutes == 10; }},
      {SETTINGS_DAILY_GOAL, KEY_LEFT, "daily_goal", "5", [] { return daily_goal_minutes == 5; }},
      {SETTINGS_DAILY_GOAL, KEY_LEFT, "daily_goal", "off", [] { return daily_goal_minutes == 0; }},
      {SETTINGS_DAILY_GOAL, KEY_LEFT, "daily_goal", "60", [] { return daily_goal_minutes == 60; }},
      {SETTINGS_DAILY_GOAL, KEY_RIGHT, "daily_goal", "off", [] { return daily_goal_minutes == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press_on(c.line, c.key);
    EXPECT_TRUE(c.in_force());
    EXPECT_EQ(store_setting(c.name, ""), c.stored);
    EXPECT_EQ(scene, SCENE_SETTINGS);
  }
  EXPECT_EQ(kt::calls_of("set_sound_volume").back().v[0], 0) << "sound off";
  press_on(SETTINGS_ITEMS - 1, KEY_SPACE);
  EXPECT_EQ(scene, SCENE_TITLE) << "戻る";
}

// A new profile only after the question is answered; the old one stays beside it under a dated name,
// and the new one holds the settings as they were.
TEST_F(SettingsScreenTest, ANewProfileIsStartedAfterAConfirmationAndTheOldOneKept) {
  StoreRun run;
  run.layout = "auto";
  store_run_begin(run);
  StoreTally t;
  t.result = "left";
  store_run_wave(t, {}, t);
  press_on(0, KEY_SPACE);  // strict on, kept in the profile
  ASSERT_EQ(store_run_count(), 1);

  for (int cancel : {KEY_ESC, KEY_DOWN}) {
    press_on(SETTINGS_NEW_PROFILE, KEY_SPACE);
    EXPECT_TRUE(settings_confirming);
    kt::tap(cancel);
    kt::frames(2);
    EXPECT_FALSE(settings_confirming);
    EXPECT_EQ(scene, SCENE_SETTINGS) << "ESC answers the question, and leaves nothing";
    EXPECT_EQ(store_run_count(), 1);
  }
  press_on(SETTINGS_NEW_PROFILE, KEY_SPACE);
  kt::tap(KEY_ENTER);
  kt::frames(2);
  EXPECT_EQ(store_run_count(), 0);
  EXPECT_EQ(store_setting("strict", ""), "on");
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind("profile-", 0) == 0 && entry.path().extension() == ".sqlite3")
      kept.push_back(entry.path().string());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(sql_text(kept[0], "SELECT COUNT(*) FROM runs"), "1\n");
  EXPECT_NE(settings_message.find(std::filesystem::path(kept[0]).filename().string()), std::string::npos) << settings_message;
}

TEST_F(SettingsScreenTest, VolumeGoesRoundInTens) {
  sound_volume = 95;
  press_on(3, KEY_SPACE);
  EXPECT_EQ(sound_volume, 100);
  press_on(3, KEY_SPACE);
  EXPECT_EQ(sound_volume, 0);
  press_on(3, KEY_LEFT);
  EXPECT_EQ(sound_volume, 100);
}

// On an AZERTY keyboard the cursor's up key (at W's place) prints Z: the settings screen's hint and the
// title's say so, as the battle's menus do.
TEST_F(SettingsScreenTest, KeyHintsNameTheCursorKeysOfThePlayersLayout) {
  platform_inject_layout("azertyuiop", "qsdfghjklm", "wxcvbn");
  setup_keyboard_layout();
  struct Case {
    int scene;
    const char* hint;
  } cases[] = {{SCENE_SETTINGS, "【↑↓】Z, S【変更】SPACE, ←→【戻る】ESC"},
               {SCENE_TITLE, "【↑↓】Z, S【←→】となりの列【決定】SPACE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    scene = c.scene;
    kt::clear_calls();
    kt::frame();
    int found = 0;
    for (const auto& t : kt::calls_of("draw_text"))
      if (t.v[1] == 460) found += t.text.rfind(c.hint, 0) == 0;
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
