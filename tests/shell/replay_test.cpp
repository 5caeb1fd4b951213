// Whole stage runs through the command line: a key script picks the stage, the autoplayer plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "progress/score.h"
#include "shell/shell.h"
#include "support/harness.h"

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

// The number after "key=" (summary) or "\"key\":" (JSON) at or after `from`; -1 when absent.
double field(const std::string& text, const std::string& key, size_t from = 0) {
  const size_t at = text.find(key, from);
  if (at == std::string::npos) return -1;
  return std::atof(text.c_str() + at + key.size());
}

TEST(Replay, PracticeStageOneWithAFifthOfTheKeysWrongCountsThemAsMisses) {
  const std::string dump = kt::make_temp_dir() + "/state.json";
  std::string summary = run_game({"--headless", "--no-draw", "--seed", "1", "--keys",
                                  script("stage1_practice.keys"), "--autoplay", "2:0.8", "--frames",
                                  "9000", "--dump-state", dump});  // the run takes about 5500 frames
  EXPECT_NE(summary.find(" waves_won=5 "), std::string::npos) << summary;
  const double presses = field(summary, " presses="), strikes = field(summary, " strikes="),
               misses = field(summary, " misses=");
  ASSERT_GT(presses, 100) << summary;
  EXPECT_NEAR(misses / presses, 0.2, 0.05) << summary;
  EXPECT_GE(strikes, presses - misses) << "enemies struck: a press can strike several";
  EXPECT_EQ(field(summary, " presses_struck="), presses - misses) << summary;
  // The score: keys per minute (presses that struck) times accuracy cubed, and its rank as a word.
  const double kpm = field(summary, " kpm="), score = field(summary, " score="), accuracy = 1 - misses / presses;
  EXPECT_GT(kpm, 60) << summary;
  EXPECT_NEAR(score, kpm * accuracy * accuracy * accuracy, 0.1) << summary;
  EXPECT_NE(summary.find(std::string(" rank=") + run_rank(score)), std::string::npos) << summary;

  std::ifstream in(dump);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(field(json, "\"presses\":"), presses);
  EXPECT_EQ(field(json, "\"misses\":"), misses);
  EXPECT_EQ(field(json, "\"presses_struck\":"), presses - misses);
  EXPECT_EQ(field(json, "\"kpm\":"), kpm);
  EXPECT_EQ(field(json, "\"score\":"), score);
  EXPECT_NE(json.find(std::string("\"rank\":\"") + run_rank(score) + "\""), std::string::npos) << "a JSON string";
  // The run's figures: its letters are the home row's, each with a time once struck.
  const size_t run = json.find("\"typing\":{\"run\":");
  ASSERT_NE(run, std::string::npos);
  EXPECT_EQ(field(json, "\"presses\":", run), presses);
  EXPECT_NEAR(field(json, "\"accuracy\":", run), 1 - misses / presses, 1e-6);
  EXPECT_GT(field(json, "\"keys_per_second\":", run), 1.2);
  EXPECT_LE(field(json, "\"keys_per_second\":", run), 2.0);
  EXPECT_GT(field(json, "\"median_ms\":", json.find("\"J\":{", run)), 0);
}

TEST(Replay, StrictRuleMakesTheMasherLoseStageOne) {
  for (bool strict : {false, true}) {
    SCOPED_TRACE(strict);
    std::vector<std::string> args = {"--headless", "--no-draw", "--seed", "1", "--keys",
                                     script("stage1_normal.keys"), "--autoplay", "7.5:1:mash",
                                     "--frames", "14000"};  // strict: the defeat comes near frame 12000
    if (strict) args.push_back("--strict");
    std::string summary = run_game(args);
    EXPECT_NE(summary.find(" scene=1 "), std::string::npos) << summary;
    EXPECT_NE(summary.find(strict ? " battle_phase=5 " : " waves_won=5 "), std::string::npos) << summary;
  }
}

}  // namespace
