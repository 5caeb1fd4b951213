// Whole stage runs through the command line: a key script picks the stage, the autoplayer plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/shell.h"

namespace {

// Runs the program headless with these options and returns its summary line.
std::string run_game(std::vector<std::string> args) {
  args.insert(args.begin(), "kentouki");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  int code = game_main((int)argv.size(), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  return out;
}

std::string script(const char* name) { return std::string(KT_SOURCE_DIR) + "/tests/scripts/" + name; }

TEST(Replay, PracticeStageOneAtFourKeysASecondWinsAllFiveWaves) {
  std::string summary = run_game({"--headless", "--seed", "1", "--keys",
                                  script("stage1_practice.keys"), "--autoplay", "4", "--frames",
                                  "6000"});  // the run takes about 2100 frames
  EXPECT_NE(summary.find(" scene=1 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" stage=1 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" normal_mode=0 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" waves_won=5 "), std::string::npos) << summary;
}

TEST(Replay, NormalStageOneAtASlowPaceEndsInDefeat) {
  std::string summary = run_game({"--headless", "--seed", "1", "--keys",
                                  script("stage1_normal.keys"), "--autoplay", "0.3", "--frames",
                                  "15000"});  // the defeat comes in wave 3, near frame 9600
  EXPECT_NE(summary.find(" scene=1 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" normal_mode=1 "), std::string::npos) << summary;
  // The battle phase keeps its last value on the title: 5 is the defeat screen.
  EXPECT_NE(summary.find(" battle_phase=5 "), std::string::npos) << summary;
  EXPECT_EQ(summary.find(" waves_won=5 "), std::string::npos) << summary;
}

}  // namespace
