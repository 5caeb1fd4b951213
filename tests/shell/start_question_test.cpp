// The start-up question: its answers lead to the screen mode, and --windowed asks nothing.
#include "support/harness.h"
#include "shell/shell.h"

namespace {

// ESC and closing the Yes/No box take its default, Yes (full screen), as a box that fails does.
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
    choose_screen_mode(RunOptions{});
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

}  // namespace
