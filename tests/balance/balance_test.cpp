// The balance sweep's smallest run: stage 1 in normal mode at the rate that must win it, two seeds.
#include <gtest/gtest.h>

#include "balance_run.h"

namespace {

class StageOneAtOneKeyPerSecond : public testing::TestWithParam<unsigned> {};

TEST_P(StageOneAtOneKeyPerSecond, IsWonInTwoToSixMinutes) {
  BalanceRun run;
  run.stage = 1;
  run.kps = 1.0;
  run.seed = GetParam();
  const BalanceResult r = play_balance_run(run);
  ASSERT_TRUE(r.started) << "the title menu did not start stage 1 in normal mode";
  EXPECT_TRUE(r.won) << "lost in wave " << r.wave << " of stage 1";
  EXPECT_GE(r.frames, 120 * 60);
  EXPECT_LE(r.frames, 360 * 60);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StageOneAtOneKeyPerSecond, testing::Values(1u, 2u));

}  // namespace
