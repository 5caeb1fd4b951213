// The practice side through the whole program: --stage past the title, and a typist with known weak
// keys whose profile makes a daily training that asks for those keys.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "progress/profile.h"
#include "progress/weak_keys.h"
#include "support/sql_text.h"

namespace {

std::string sql(const std::string& path, const std::string& query) { return sql_text(path, query); }

class TrainingRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kt::make_temp_dir();
    profile = dir + "/profile.sqlite3";
    setenv("XDG_DATA_HOME", (dir + "/data_home").c_str(), 1);  // never the player's own profile
  }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }
  std::string run(std::vector<std::string> args) {
    const kt::ProgramRun r = kt::run_program(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  }
  std::string dir, profile;
};

TEST_F(TrainingRun, StageOptionStartsTheStagesFirstWavePastTheTitle) {
  struct Case {
    const char* stage;
    const char* expect;
  };
  const Case cases[] = {
      {"1", "scene=2 stage=1 group_index=0 battle_phase=1 waves_won=0"},
      {"4", "scene=2 stage=4 group_index=15 battle_phase=1 waves_won=0"},
      // Without a profile there is no history: stage 1 in practice mode.
      {"training", "scene=2 stage=1 group_index=20 battle_phase=1 waves_won=0 enemies_alive=2 normal_mode=0"},
  };
  for (const Case& c : cases) {
    const std::string out = run({"--headless", "--no-draw", "--stage", c.stage, "--frames", "3"});
    EXPECT_NE(out.find(c.expect), std::string::npos) << c.stage << ": " << out;
  }
}

// Twenty stage-4 runs of a typist who gets Q, Z and X right six times in ten: the weak keys are
// those three, and the training built from that profile asks for them far more than its other letters.
TEST_F(TrainingRun, AWeakKeyedTypistsTrainingAsksForItsWeakKeys) {
  const std::string typist = "3:0.95:human:weak=QZX:0.6";
  for (int seed = 1; seed <= 20; seed++)
    run({"--headless", "--no-draw", "--seed", std::to_string(seed), "--stage", "4", "--autoplay", typist,
         "--frames", "10000", "--profile", profile});
  ASSERT_TRUE(store_open(profile));
  WeakKey keys[26];
  weak_key_scores(store_recent_presses(STORE_RECENT_DAYS), keys);
  store_close();
  int weakest[3];
  ASSERT_EQ(weakest_letters(keys, weakest, 3), 3);
  std::string three;
  for (int l : weakest) three += (char)('A' + l);
  std::sort(three.begin(), three.end());
  EXPECT_EQ(three, "QXZ");

  const std::string out = run({"--headless", "--no-draw", "--seed", "99", "--stage", "training", "--autoplay",
                               typist, "--frames", "20000", "--profile", profile});
  EXPECT_NE(out.find(" stage=4 group_index="), std::string::npos) << "all three rows typed: stage 4's waves";
  EXPECT_EQ(sql(profile, "SELECT COUNT(*), MIN(normal_mode) FROM runs WHERE stage = 5"), "1|1\n");
  const std::string counts = sql(profile,
                                 "SELECT SUM(asked IN ('Q', 'Z', 'X')), COUNT(*), COUNT(DISTINCT asked) FROM presses"
                                 " WHERE run_id = (SELECT id FROM runs WHERE stage = 5) AND asked <> ''");
  long qzx = 0, all = 0, letters = 0;
  ASSERT_EQ(std::sscanf(counts.c_str(), "%ld|%ld|%ld", &qzx, &all, &letters), 3) << counts;
  ASSERT_GT(all, 200);
  EXPECT_GE((double)qzx / all, 3 * 3 / 26.0) << counts;
  EXPECT_GE(letters, 24) << "the other letters still come up";
}

}  // namespace
