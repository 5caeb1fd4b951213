// The daily training's plan from the profile, and its run's set-up and end.
#include "progress/training.h"

#include <algorithm>
#include <cmath>

#include "combatants/wave.h"
#include "platform/platform.h"
#include "progress/weak_keys.h"
#include "shared/run_state.h"
#include "typing/rings.h"

const double training_stage_speed[4] = {0.7, 0.6, 1.0, 2.5};
const double training_stage_hp[4] = {1.035, 0.7, 1.23, 2.1};
// The waves of the base stage the training fights, counted from its first. It is practice of weak
// keys, not the stage's boss: the fifth wave is the fourth again. (Stage 4's boss needs the special
// sword, which turns its fight from won to lost within a tenth of HP, so no HP factor fitted typists of
// different speeds.)
const int TRAINING_WAVES[5] = {0, 1, 2, 3, 3};
// Each wave's share of the plan's HP factor (training_wave_hp): the fourth wave of a stage is far harder than the three
// before it and the fighter's HP carries over, so the last two are lighter: a whole training, not only
// its first waves, is then won by the typist it was planned for.
const double training_wave_hp[5] = {1, 1, 1, 0.7, 0.6};

bool training_on = false;
TrainingPlan training_plan;

static int saved_normal_mode = -1;  // the player's mode while a practice-mode training runs

namespace {

const char* const row_letters[3] = {"ASDFGHJKL", "QWERTYUIOP", "ZXCVBNM"};
constexpr int ROW_STAGE[3] = {1, 2, 3};

}  // namespace

TrainingPlan plan_training(const RecentKeys& history, const StorePace& pace) {
  TrainingPlan plan;
  int asked[26] = {};
  for (const RecentRunKeys& r : history.runs)
    if (r.age_days <= STORE_RECENT_DAYS)
      for (int l = 0; l < 26; l++) asked[l] += r.asked[l];
  bool active[3] = {};
  int rows = 0;
  for (int r = 0; r < 3; r++) {
    int n = 0;
    for (const char* c = row_letters[r]; *c; c++) n += asked[*c - 'A'];
    active[r] = n >= TRAINING_ROW_PRESSES;
    rows += active[r];
  }
  if (rows == 0) return plan;  // too little history: stage 1 in practice mode

  plan.from_history = true;
  plan.base_stage = 4;
  for (int r = 0; r < 3; r++)
    if (active[r] && rows == 1) plan.base_stage = ROW_STAGE[r];
  for (int r = 0; r < 3; r++)
    if (active[r])
      for (const char* c = row_letters[r]; *c; c++) plan.pool[plan.pool_size++] = *c - 'A';
  std::sort(plan.pool, plan.pool + plan.pool_size);
  for (int w = 0; w < 5; w++) plan.group[w] = 5 * (plan.base_stage - 1) + TRAINING_WAVES[w];

  // Weights from 1 (the strongest letter) to TRAINING_WEIGHT_MAX (the weakest), squared so that the
  // few weakest stand out from the merely slower; a spread of scores smaller than a quarter of the
  // average is not stretched to the full range.
  WeakKey keys[26];
  weak_key_scores(history, keys);
  double low = 1e9, high = -1e9;
  for (int i = 0; i < plan.pool_size; i++) {
    low = std::min(low, keys[plan.pool[i]].score);
    high = std::max(high, keys[plan.pool[i]].score);
  }
  const double spread = std::max(high - low, 0.25);
  double weights = 0, cost = 0;
  for (int i = 0; i < plan.pool_size; i++) {
    const double weakness = (keys[plan.pool[i]].score - low) / spread;
    const int w = 1 + (int)std::lround((TRAINING_WEIGHT_MAX - 1) * weakness * weakness);
    plan.weight[plan.pool[i]] = w;
    weights += w;
    cost += w * keys[plan.pool[i]].score;
  }
  // The score is the time a letter takes to get right over the player's average, so the letters drawn
  // this way take `letters_cost` times as long as the player's usual ones.
  plan.letters_cost = std::clamp(cost / weights, 1.0, 3.0);

  if (pace.fight_seconds > 0 && pace.presses_struck > 0) {
    plan.speed = pace.presses_struck / pace.fight_seconds;
    // A faster typist meets tougher enemies that attack more often, so that speed still pays; the HP
    // grows faster than the attacks quicken, as a slow typist also loses more time between waves and
    // letters than a fast one does.
    const double r = plan.speed / plan.letters_cost / training_stage_speed[plan.base_stage - 1];
    plan.hp_scale = training_stage_hp[plan.base_stage - 1] * std::pow(r, TRAINING_HP_POWER);
    plan.interval_scale = std::pow(r, -TRAINING_INTERVAL_POWER);
  }
  return plan;
}

void begin_training(const TrainingPlan& plan) {
  training_on = true;
  training_plan = plan;
  waves_won = 0;
  group_index = plan.group[0];
  if (!plan.from_history) {
    saved_normal_mode = normal_mode;
    normal_mode = 0;
    stage = 1;
    return;
  }
  stage = plan.base_stage;
  set_letter_pool(plan.pool, plan.pool_size, plan.weight);
  wave_interval_scale = plan.interval_scale;
  // Each training is a little stronger or weaker than planned, as a fight whose outcome the plan fixed
  // to the last HP would be won always or never by the typist it was planned for.
  training_plan.hp_drawn = 1 + TRAINING_HP_SPREAD * (random_upto(1000) - 500) / 500.0;
  training_wave(0);
}

void training_wave(int wave) {
  group_index = training_plan.group[wave];
  if (training_plan.from_history) wave_hp_scale = training_plan.hp_scale * training_plan.hp_drawn * training_wave_hp[wave];
}

void end_training() {
  if (saved_normal_mode >= 0) normal_mode = saved_normal_mode;
  saved_normal_mode = -1;
  training_on = false;
  clear_letter_pool();
  wave_hp_scale = wave_interval_scale = 1;
}

void reset_training_state() {
  training_on = false;
  training_plan = TrainingPlan{};
  saved_normal_mode = -1;
}
