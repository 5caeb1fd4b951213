// The frame loop: frame-rate window, pacing schedule, reasons to leave, ESC, the command line.
#include <cstring>

#include "assets/assets.h"
#include "game_support/game_harness.h"
#include "shared/keyboard.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shell/key_script.h"
#include "shell/shell.h"

namespace {

class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kt::start_bare_game(1));
    scene = 9;  // no scene: only the loop itself runs
  }
  void TearDown() override { platform_end(); }
  std::vector<int> sleeps() {
    std::vector<int> out;
    for (const auto& c : platform_calls())
      if (c.op == "sleep_ms" || c.op == "sleep_or_key") out.push_back(c.v[0]);
    return out;
  }
};

TEST_F(FrameLoop, RateWindowCoversSixtyFramesAndReadoutChangesOncePerWindow) {
  platform_set_clock_step(20.0);  // a display that only manages 50 frames a second
  kt::frames(60);
  for (const auto& c : kt::calls_of("draw_text_format")) ASSERT_EQ(c.text, "FPS:0.0");
  kt::clear_calls();
  kt::frames(60);
  auto readouts = kt::calls_of("draw_text_format");
  ASSERT_EQ(readouts.size(), 60u);
  for (const auto& c : readouts) EXPECT_EQ(c.text, "FPS:50.0");
  EXPECT_EQ(readouts[0].v[0], 0);
  EXPECT_EQ(readouts[0].v[1], 0);
}

TEST_F(FrameLoop, PacingSleepsUpToTheMillisecondSchedule) {
  platform_set_clock_step(0.0);  // an infinitely fast display: every frame waits for the schedule
  kt::frames(60);
  std::vector<int> s = sleeps();
  ASSERT_EQ(s.size(), 60u);
  EXPECT_EQ((std::vector<int>(s.begin(), s.begin() + 6)), (std::vector<int>{16, 33, 50, 66, 83, 100}));
  EXPECT_EQ(s[59], 1000);
  kt::clear_calls();
  kt::frame();  // a new window starts the schedule afresh
  EXPECT_EQ(sleeps(), (std::vector<int>{16}));
}

TEST_F(FrameLoop, LateFramesAreNotMadeUp) {
  platform_set_clock_step(40.0);
  kt::frames(30);
  EXPECT_TRUE(sleeps().empty());
}

// Stopped for 30 s (SIGSTOP, a suspended laptop) in the tenth frame of a window, on a display that takes
// no time: the frames after it are paced a frame apart again, where the classic schedule runs them as
// fast as it can to catch up. The readout counts the stall either way.
TEST_F(FrameLoop, AStallIsNotMadeUpWithABurstOfFrames) {
  for (bool classic : {false, true}) {
    platform_end();
    ASSERT_TRUE(kt::start_bare_game(1));
    scene = 9;
    classic_screens = classic;
    platform_set_clock_step(0.0);
    kt::frames(9);
    platform_set_clock_step(30000.0);
    kt::frame();
    platform_set_clock_step(0.0);
    kt::clear_calls();
    kt::frames(50);
    std::vector<int> s = sleeps();
    // Outside --classic a key ends the sleep early; the classic loop sleeps its time out.
    EXPECT_EQ(kt::count_calls(classic ? "sleep_or_key" : "sleep_ms"), 0) << "classic " << classic;
    if (classic) {
      EXPECT_TRUE(s.empty()) << "the classic schedule catches up";
    } else {
      ASSERT_EQ(s.size(), 50u);
      for (size_t i = 1; i < s.size(); i++) EXPECT_NEAR(s[i] - s[i - 1], 1000.0 / 60, 1) << i;
    }
    kt::frame();
    EXPECT_EQ(kt::calls_of("draw_text_format").back().text, "FPS:2.0") << "classic " << classic;
  }
}

TEST_F(FrameLoop, F12HeldOneFrameEndsTheLoopAtTheStartOfTheNext) {
  kt::frames(3);
  kt::tap(KEY_F12);
  EXPECT_TRUE(kt::frame());
  int flips = kt::count_calls("flip_screen");
  EXPECT_FALSE(kt::frame());
  EXPECT_EQ(kt::count_calls("flip_screen"), flips) << "nothing is presented in the leaving frame";
  EXPECT_EQ(kt::count_calls("play_sound"), 0);
}

TEST_F(FrameLoop, SceneZeroEndsTheLoopBeforeAnythingIsDrawn) {
  EXPECT_TRUE(kt::frame());
  scene = 0;
  kt::clear_calls();
  EXPECT_FALSE(kt::frame());
  EXPECT_EQ(kt::count_calls("flip_screen"), 0);
  EXPECT_EQ(kt::count_calls("draw_text_format"), 0);
}

TEST_F(FrameLoop, ClosingTheWindowEndsTheLoopAfterTheCurrentFrame) {
  kt::frame();
  platform_close_window();
  kt::clear_calls();
  EXPECT_FALSE(kt::frame());
  EXPECT_EQ(kt::count_calls("flip_screen"), 1);
}

TEST_F(FrameLoop, EscLeavesTheBattleOnceWithTheClick) {
  scene = 2;
  kt::key_down(KEY_ESC);
  kt::frame();
  EXPECT_EQ(scene, 1);
  auto sounds = kt::calls_of("play_sound");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().v[0], snd_bom003);
  scene = 2;
  kt::clear_calls();
  kt::frames(3);  // still held: no repeat
  EXPECT_EQ(scene, 2);
}

TEST(KeyScript, NamesAndBadLines) {
  EXPECT_EQ(key_code_from_name("a"), 30);
  EXPECT_EQ(key_code_from_name("SPACE"), 57);
  EXPECT_EQ(key_code_from_name("DIK_NUMPADENTER"), 156);
  EXPECT_EQ(key_code_from_name("F12"), 88);
  EXPECT_EQ(key_code_from_name("NOPE"), -1);

  std::string dir = kt::make_temp_dir();
  struct Case {
    const char* body;
    const char* error_part;  // empty: accepted
  } cases[] = {
      {"# start\n0 +SPACE\n3 -SPACE  # up\n\n", ""},
      {"0 +SPACE\n5 SPACE\n", ":2:"},
      {"0 +SPACE\nx +A\n", ":2:"},
      {"0 +SPACE\n1 +A\n2 +BOGUS\n", ":3:"},
      {"-4 +A\n", ":1:"},
      {"4 +A extra\n", ":1:"},
  };
  for (const auto& c : cases) {
    kt::write_file(dir + "/k.txt", c.body);
    std::string error;
    bool ok = load_key_script(dir + "/k.txt", error);
    EXPECT_EQ(ok, *c.error_part == '\0') << c.body;
    if (*c.error_part) {
      EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
    platform_clear_key_events();
  }
}

TEST(CommandLine, HeadlessRunPrintsTheSummary) {
  std::vector<std::string> args = {"kentouki", "--headless", "--frames", "120", "--seed", "3"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  int code = game_main(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out.rfind("frames=120 scene=1 ", 0), 0u) << out;
}

TEST(CommandLine, BadOptionsAreRefused) {
  for (std::vector<std::string> args : {std::vector<std::string>{"kentouki", "--frames", "x"},
                                        {"kentouki", "--bogus"},
                                        {"kentouki", "--autoplay", "fast", "--headless"}}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    EXPECT_EQ(game_main(static_cast<int>(argv.size()), argv.data()), 2) << args[1];
    testing::internal::GetCapturedStderr();
  }
}

}  // namespace
