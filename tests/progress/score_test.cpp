// The score: keys per minute weighted by accuracy cubed, and the ranks it reaches.
#include <gtest/gtest.h>

#include <string>

#include "progress/score.h"

TEST(Score, KeysPerMinuteTimesAccuracyCubed) {
  struct Case {
    const char* name;
    int presses, struck;
    double seconds, score;
  };
  // With 180 of 200 struck, accuracy is 0.9 and its cube 0.729, so 180 keys per minute score
  // 131.22. Zero presses or zero seconds must give 0, and 12 struck of 10 counts as accuracy 1.
  const Case cases[] = {
      {"clean: keys per minute", 120, 120, 60, 120},
      {"one miss in ten costs 27 %", 200, 180, 60, 180 * 0.729},
      {"a masher strikes often and scores little", 1000, 200, 60, 200 * 0.008},
      {"no presses", 0, 0, 60, 0},
      {"no fight time", 10, 10, 0, 0},
      {"more struck than pressed counts as clean", 10, 12, 60, 12},
  };
  for (const Case& c : cases) EXPECT_NEAR(run_score(c.presses, c.struck, c.seconds), c.score, 1e-9) << c.name;
  EXPECT_DOUBLE_EQ(keys_per_minute(90, 45), 120);
}

TEST(Score, RanksRiseWithTheScoreFromEToSss) {
  EXPECT_STREQ(run_rank(0), "E");
  EXPECT_STREQ(run_rank(-5), "E");
  // Starts at 1 because each rank is compared with the one below; the 0.01 step needs neighbouring
  // thresholds at least that far apart.
  for (int r = 1; r < RANK_COUNT; r++) {
    EXPECT_GT(rank_thresholds[r], rank_thresholds[r - 1]);
    EXPECT_STREQ(run_rank(rank_thresholds[r]), rank_names[r]) << "a rank begins at its threshold";
    EXPECT_STREQ(run_rank(rank_thresholds[r] - 0.01), rank_names[r - 1]);
  }
  EXPECT_STREQ(run_rank(1e9), "SSS");
}
