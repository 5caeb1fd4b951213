// The start-up question: the classic game's box and the question in the game's own window lead to the
// same screen mode for the same answer, "don't ask again" keeps it, and --windowed asks nothing.
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "platform/key_codes.h"
#include "progress/profile.h"
#include "progress/settings_store.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "shell/shell.h"
#include "title/start_question.h"

namespace {

// Whether the game ends up full screen: a window asked for before the start, then each switch.
bool ends_full_screen() {
  const auto windowed = kt::calls_of("set_windowed");
  const bool window = !windowed.empty() && windowed.back().v[0] == 1;
  return window == (kt::count_calls("toggle_fullscreen") % 2 == 1);
}

// The box of --classic: ESC and closing it take its default, Yes (full screen), as a box that fails
// does, saying why; --windowed asks nothing.
TEST(StartQuestion, ClassicBoxAnswersLeadToTheScreenMode) {
  struct Case {
    const char* what;
    int button;
    bool full;
  };
  const Case cases[] = {{"Yes", BOX_YES, true}, {"No", BOX_NO, false}, {"ESC or closed", -1, true}, {"box failed", BOX_FAILS, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kt::reset_game();
    classic_screens = true;
    ASSERT_TRUE(kt::start_platform(1));
    platform_script_box(c.button);
    kt::clear_calls();
    ::testing::internal::CaptureStderr();
    choose_screen_mode(RunOptions{});
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Only a box that cannot be shown is explained, with the package that mends it.
    EXPECT_EQ(said.find("xfonts-base") != std::string::npos, c.button == BOX_FAILS) << said;
    EXPECT_EQ(kt::count_calls("ask_fullscreen"), 1);
    EXPECT_EQ(ends_full_screen(), c.full);
    EXPECT_EQ(scene, SCENE_TITLE);
    platform_end();
  }
  for (bool classic : {true, false}) {
    kt::reset_game();
    classic_screens = classic;
    RunOptions windowed;
    windowed.windowed = true;
    ASSERT_TRUE(kt::start_platform(1));
    kt::clear_calls();
    choose_screen_mode(windowed);
    EXPECT_EQ(kt::count_calls("ask_fullscreen"), 0) << "--windowed asks nothing";
    EXPECT_EQ(scene, SCENE_TITLE) << "--windowed asks nothing";
    EXPECT_FALSE(ends_full_screen());
    platform_end();
  }
  classic_screens = false;
}

class WindowQuestion : public ::testing::Test {
 protected:
  // As the program starts: the screen mode chosen before the platform starts, which then opens a window.
  void ask(bool profile, int start_stage = 0) {
    kt::reset_game();
    kt::configure_headless_platform(1);
    kt::enter(KT_RUN_DIR);
    if (profile) {
      ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
    }
    run_options.start_stage = start_stage;
    choose_screen_mode(run_options);
    ASSERT_EQ(game_start(), START_OK);
    if (scene != SCENE_START_QUESTION) enter_first_scene(run_options);
  }
  void TearDown() override { kt::stop_game(); }
};

// Every answer, typed as a player or a key script types it, leads where the box's did (Yes, No, and ESC
// as its default Yes); "don't ask again" keeps the answer as the screen setting. Nothing is asked of the
// device's box, and the window stays as it is until the answer.
TEST_F(WindowQuestion, EachAnswerLeadsWhereTheBoxsDid) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int box;  // the box's button for the same answer, -1 its ESC; BOX_FAILS: the box had none
    bool full;
    int setting;
    const char* stored;
  };
  const Case cases[] = {
      {"ENTER on the default, Yes", {KEY_ENTER}, BOX_YES, true, SCREEN_ASK, ""},
      {"No", {KEY_RIGHT, KEY_SPACE}, BOX_NO, false, SCREEN_ASK, ""},
      {"back to Yes", {KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_ENTER}, BOX_YES, true, SCREEN_ASK, ""},
      {"ESC, with No chosen", {KEY_RIGHT, KEY_ESC}, -1, true, SCREEN_ASK, ""},
      {"F11 waits for the answer, No", {KEY_F11, KEY_RIGHT, KEY_ENTER}, BOX_NO, false, SCREEN_ASK, ""},
      {"ESC, with No kept chosen", {KEY_DOWN, KEY_RIGHT, KEY_ESC}, -1, true, SCREEN_ASK, ""},
      {"Yes, don't ask again", {KEY_DOWN, KEY_ENTER}, BOX_FAILS, true, SCREEN_FULL, "fullscreen"},
      {"No, don't ask again", {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_ENTER}, BOX_FAILS, false, SCREEN_WINDOW, "window"},
      {"up to No this time", {KEY_DOWN, KEY_RIGHT, KEY_UP, KEY_ENTER}, BOX_NO, false, SCREEN_ASK, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ask(true);
    ASSERT_EQ(scene, SCENE_START_QUESTION);
    EXPECT_TRUE(start_question.offer_keep);
    kt::frames(3);
    EXPECT_EQ(scene, SCENE_START_QUESTION) << "no answer without a key";
    for (int key : c.keys) {
      EXPECT_FALSE(ends_full_screen()) << "a window until the answer";
      kt::tap(key);
      kt::frames(2);
    }
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(ends_full_screen(), c.full);
    EXPECT_EQ(kt::count_calls("ask_fullscreen"), 0);
    EXPECT_EQ(screen_setting, c.setting);
    EXPECT_EQ(store_setting("screen", ""), c.stored);
    kt::stop_game();
    store_close();
    if (c.box == BOX_FAILS) continue;
    // The classic game's box given the same answer.
    kt::reset_game();
    classic_screens = true;
    ASSERT_TRUE(kt::start_platform(1));
    platform_script_box(c.box);
    choose_screen_mode(RunOptions{});
    EXPECT_EQ(ends_full_screen(), c.full) << "as the box's answer";
    platform_end();
    classic_screens = false;
  }
}

// Without a profile there is nothing to keep the answer in: one row, which UP and DOWN leave; the stage
// --stage names starts once the question is answered.
TEST_F(WindowQuestion, WithoutAProfileOneRowThenTheStage) {
  ask(false, 1);
  ASSERT_EQ(scene, SCENE_START_QUESTION);
  EXPECT_FALSE(start_question.offer_keep);
  kt::frame();
  EXPECT_EQ(scene, SCENE_START_QUESTION);
  for (int key : {KEY_DOWN, KEY_RIGHT, KEY_DOWN, KEY_ENTER}) {
    kt::tap(key);
    kt::frames(2);
  }
  EXPECT_EQ(scene, SCENE_BATTLE) << "--stage 1 once answered";
  EXPECT_EQ(stage, 1);
  EXPECT_FALSE(ends_full_screen());
  EXPECT_EQ(screen_setting, SCREEN_ASK);
}

}  // namespace
