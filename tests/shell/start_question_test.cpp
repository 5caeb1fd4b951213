// The start-up question: its answers lead to the screen mode, and --windowed asks nothing.
#include <string>

#include "progress/profile.h"
#include "progress/settings_store.h"
#include "support/harness.h"
#include "shared/play_options.h"
#include "shared/settings.h"
#include "shell/shell.h"
#include "support/harness.h"

namespace {

// ESC and closing the Yes/No box take its default, Yes (full screen), as a box that fails does, saying why.
TEST(StartQuestion, AnswersLeadToTheScreenMode) {
  struct Case {
    const char* what;
    int button;
    bool windowed;
  };
  const Case cases[] = {{"Yes", 1, false},
                        {"No", 0, true},
                        {"ESC or closed", -1, false},
                        {"box failed", BOX_FAILS, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(kt::start_platform(1));
    platform_script_box(c.button);
    kt::clear_calls();
    ::testing::internal::CaptureStderr();
    choose_screen_mode(RunOptions{});
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Only a box that cannot be shown is explained, with the package that mends it.
    EXPECT_EQ(said.find("xfonts-base") != std::string::npos, c.button == BOX_FAILS) << said;
    EXPECT_EQ(kt::count_calls("ask_fullscreen"), 1);
    const auto set = kt::calls_of("set_windowed");
    EXPECT_EQ(set.size(), c.windowed ? 1u : 0u);
    if (!set.empty()) {
      EXPECT_EQ(set[0].v[0], 1);
    }
    platform_end();
  }
  RunOptions windowed;
  windowed.windowed = true;
  ASSERT_TRUE(kt::start_platform(1));
  kt::clear_calls();
  choose_screen_mode(windowed);
  EXPECT_EQ(kt::count_calls("ask_fullscreen"), 0) << "--windowed asks nothing";
  EXPECT_EQ(kt::calls_of("set_windowed").size(), 1u);
  platform_end();
}

// With a profile the box also offers "don't ask again": that answer becomes the screen setting and is
// kept; the classic game and a game without a profile ask the plain question.
TEST(StartQuestion, DontAskAgainKeepsTheAnswer) {
  struct Case {
    const char* what;
    bool profile, classic;
    int button;
    bool windowed, offered;
    int setting;
    const char* stored;
  };
  const Case cases[] = {{"yes, don't ask again", true, false, BOX_YES_REMEMBER, false, true, SCREEN_FULL, "fullscreen"},
                        {"no, don't ask again", true, false, BOX_NO_REMEMBER, true, true, SCREEN_WINDOW, "window"},
                        {"plain no", true, false, BOX_NO, true, true, SCREEN_ASK, ""},
                        {"classic", true, true, BOX_NO, true, false, SCREEN_ASK, ""},
                        {"no profile", false, false, BOX_NO, true, false, SCREEN_ASK, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_settings_state();
    classic_screens = c.classic;
    const std::string profile = kt::make_temp_dir() + "/profile.sqlite3";
    if (c.profile) {
      ASSERT_TRUE(store_open(profile));
    }
    ASSERT_TRUE(kt::start_platform(1));
    platform_script_box(c.button);
    kt::clear_calls();
    choose_screen_mode(RunOptions{});
    ASSERT_EQ(kt::count_calls("ask_fullscreen"), 1);
    EXPECT_EQ(kt::calls_of("ask_fullscreen")[0].v[0], c.offered ? 1 : 0);
    EXPECT_EQ(kt::calls_of("set_windowed").size(), c.windowed ? 1u : 0u);
    EXPECT_EQ(screen_setting, c.setting);
    EXPECT_EQ(store_setting("screen", ""), c.stored);
    platform_end();
    store_close();
  }
  classic_screens = false;
  reset_settings_state();
}

}  // namespace
