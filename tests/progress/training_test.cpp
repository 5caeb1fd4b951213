// The daily training's plan from made-up histories: which rows and stage, the letters' weights, the
// enemies fitted to the speed; and the rings drawing with those weights.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "progress/profile.h"
#include "combatants/wave.h"
#include "progress/training.h"
#include "shared/run_state.h"
#include "typing/typing_fixture.h"

namespace {

// `n` presses asked for each letter of `letters`, `misses` of each missed.
void add(std::vector<StoreRecentPress>& h, const std::string& letters, int n, int misses, double age_days = 0) {
  for (char c : letters)
    for (int i = 0; i < n; i++) {
      StoreRecentPress p;
      p.asked = c;
      p.pressed = i < misses ? (c == 'A' ? 'S' : 'A') : c;
      p.struck = i >= misses;
      p.ms = p.struck ? 300 : -1;
      p.age_days = age_days;
      h.push_back(p);
    }
}

std::string pool_of(const TrainingPlan& p) {
  std::string s;
  for (int i = 0; i < p.pool_size; i++) s += (char)('A' + p.pool[i]);
  return s;
}

StorePace pace(int presses_struck, double seconds) {
  StorePace p;
  p.presses_struck = presses_struck;
  p.fight_seconds = seconds;
  return p;
}

TEST(TrainingPlan, RowsAndStageFollowWhatThePlayerTypes) {
  struct Case {
    const char* name;
    std::string typed;  // letters asked 5 times each
    bool from_history;
    int base_stage;
    const char* pool;
  };
  const Case cases[] = {
      {"no history: stage 1 in practice mode", "", false, 1, ""},
      {"too little to go by", "ASDF", false, 1, ""},
      {"the middle row alone", "ASDFGHJKL", true, 1, "ADFGHJKLS"},
      {"the bottom row alone", "ZXCVBNM", true, 3, "BCMNVXZ"},
      {"two rows: the whole-alphabet stage's waves, their letters only", "ASDFGHJKLQWERTYUIOP", true, 4,
       "ADEFGHIJKLOPQRSTUWY"},
      {"a few presses of another row do not make it active", "ASDFGHJKLQ", true, 1, "ADFGHJKLS"},
  };
  for (const Case& c : cases) {
    std::vector<StoreRecentPress> h;
    add(h, c.typed, 5, 1);
    const TrainingPlan p = plan_training(h, pace(100, 50));
    EXPECT_EQ(p.from_history, c.from_history) << c.name;
    EXPECT_EQ(p.base_stage, c.base_stage) << c.name;
    EXPECT_EQ(pool_of(p), c.pool) << c.name;
  }
}

TEST(TrainingPlan, WeakLettersWeighMostAndEveryLetterOfThePoolStays) {
  std::vector<StoreRecentPress> h;
  add(h, "ASDFGHJKL", 40, 1);
  add(h, "J", 40, 30);
  add(h, "K", 40, 16);
  const TrainingPlan p = plan_training(h, pace(100, 50));
  ASSERT_TRUE(p.from_history);
  EXPECT_EQ(p.weight['J' - 'A'], TRAINING_WEIGHT_MAX);
  EXPECT_GT(p.weight['K' - 'A'], 1);
  EXPECT_LT(p.weight['K' - 'A'], p.weight['J' - 'A']);
  for (char c : std::string("ASDFGHL")) EXPECT_EQ(p.weight[c - 'A'], 1) << c;
  EXPECT_EQ(p.weight['Q' - 'A'], 0) << "outside the pool";

  // An even typist: small differences are no reason for heavy weights.
  std::vector<StoreRecentPress> even;
  add(even, "ASDFGHJKL", 40, 1);
  add(even, "J", 1, 1);
  const TrainingPlan q = plan_training(even, pace(100, 50));
  for (char c : std::string("ASDFGHJKL")) EXPECT_LE(q.weight[c - 'A'], 2) << c;
}

TEST(TrainingPlan, EnemiesFollowTheRecentSpeed) {
  std::vector<StoreRecentPress> h;
  add(h, "ASDFGHJKL", 10, 1);
  const double stage1 = training_stage_speed[0], hp1 = training_stage_hp[0];
  struct Case {
    StorePace pace;
    double hp, interval;
  };
  const Case cases[] = {
      {pace(100, 100 / stage1), hp1, 1},
      {pace(100, 25 / stage1), hp1 * std::pow(4, TRAINING_HP_POWER), 0.5},
      {pace(100, 400 / stage1), hp1 * std::pow(0.25, TRAINING_HP_POWER), 2},
      {pace(0, 0), 1, 1},  // no fights stored: the data's enemies
  };
  for (const Case& c : cases) {
    const TrainingPlan p = plan_training(h, c.pace);
    EXPECT_DOUBLE_EQ(p.hp_scale, c.hp) << c.pace.fight_seconds;
    EXPECT_DOUBLE_EQ(p.interval_scale, c.interval) << c.pace.fight_seconds;
  }

  // Weak letters drawn more often take longer: the same speed meets lighter enemies.
  std::vector<StoreRecentPress> weak = h;
  add(weak, "J", 40, 30);
  const TrainingPlan even = plan_training(h, pace(100, 100 / stage1));
  const TrainingPlan p = plan_training(weak, pace(100, 100 / stage1));
  EXPECT_GT(p.letters_cost, 1.1);
  EXPECT_LT(p.hp_scale, even.hp_scale);
  EXPECT_GT(p.interval_scale, even.interval_scale);
}

// Each wave of the training spawns with its share of the plan's HP factor, the retried one too, and
// each training is drawn a little stronger or weaker than planned.
TEST(TrainingPlan, EachWaveHasItsShareOfTheHp) {
  reset_training_state();
  TrainingPlan p;
  p.from_history = true;
  p.pool_size = 1;
  p.weight[0] = 1;
  p.hp_scale = 2;
  double low = 2, high = 0;
  for (int run = 0; run < 200; run++) {
    begin_training(p);
    const double drawn = training_plan.hp_drawn;
    low = std::min(low, drawn), high = std::max(high, drawn);
    for (int w = 0; w < 5; w++) {
      training_wave(w);
      EXPECT_EQ(group_index, p.group[w]);
      EXPECT_DOUBLE_EQ(wave_hp_scale, 2 * drawn * training_wave_hp[w]) << w;
    }
    end_training();
    EXPECT_EQ(wave_hp_scale, 1);
  }
  EXPECT_GE(low, 1 - TRAINING_HP_SPREAD);
  EXPECT_LE(high, 1 + TRAINING_HP_SPREAD);
  EXPECT_LT(low, 1 - TRAINING_HP_SPREAD / 2) << "drawn on both sides of the plan";
  EXPECT_GT(high, 1 + TRAINING_HP_SPREAD / 2);
  EXPECT_LT(training_wave_hp[4], training_wave_hp[0]) << "the fourth wave fought again is lighter";
}

class TrainingRings : public TypingTest {
  void SetUp() override {
    TypingTest::SetUp();
    reset_training_state();
  }
};

// The rings draw only the pool's letters, each about as often as its weight says.
TEST_F(TrainingRings, RingLettersAreDrawnWithThePlansWeights) {
  TrainingPlan p;
  p.from_history = true;
  p.pool_size = 3;
  p.pool[0] = 0, p.pool[1] = 16, p.pool[2] = 25;  // A, Q, Z
  p.weight[0] = 1, p.weight[16] = 2, p.weight[25] = 5;
  begin_training(p);
  int count[26] = {};
  const int draws = 8000;
  for (int i = 0; i < draws; i++) count[random_pool_letter()]++;
  EXPECT_EQ(count[0] + count[16] + count[25], draws);
  EXPECT_NEAR(count[0], draws / 8.0, draws * 0.02);
  EXPECT_NEAR(count[16], draws * 2 / 8.0, draws * 0.02);
  EXPECT_NEAR(count[25], draws * 5 / 8.0, draws * 0.02);

  end_training();
  EXPECT_EQ(wave_hp_scale, 1);
  for (int i = 0; i < 100; i++) EXPECT_NE(random_pool_letter(), 25) << "after the training, the stage's own pool";
}

// A practice-mode training (no history) keeps the player's mode for after it.
TEST_F(TrainingRings, PracticeTrainingGivesThePlayersModeBack) {
  normal_mode = 1;
  begin_training(TrainingPlan{});
  EXPECT_EQ(normal_mode, 0);
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(group_index, 20);
  end_training();
  EXPECT_EQ(normal_mode, 1);
  EXPECT_FALSE(training_on);
}

}  // namespace
