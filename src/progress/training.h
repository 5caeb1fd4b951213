// The daily training (特訓): five waves built from the profile. The ring letters come from the rows the
// player has been typing, drawn with weights from the weak keys; the enemies' HP and attack interval
// follow the player's recent speed. With no history it is stage 1 in practice mode.
#pragma once
#include <vector>

#include "progress/profile.h"

struct TrainingPlan {
  bool from_history = false;  // false: stage 1 in practice mode
  int base_stage = 1;         // the stage whose normal-mode waves are fought, 1..4
  int pool[26] = {};          // the letters of the player's active rows
  int pool_size = 0;
  int weight[26] = {};        // draw weight of each letter, 0 outside the pool
  double speed = 0;           // the player's recent presses that struck per second; 0 unknown
  double letters_cost = 1;    // how much longer the letters drawn take than the player's usual ones
  double hp_scale = 1;        // handed to the wave spawn
  double hp_drawn = 1;        // this training's share of it (TRAINING_HP_SPREAD), drawn as it begins
  double interval_scale = 1;
  int group[5] = {20, 21, 22, 23, 24};  // the enemy group of each wave; by default stage 1's practice waves
};

// A row counts as one the player types once this many recent presses asked for its letters.
constexpr int TRAINING_ROW_PRESSES = 30;
// The weakest letter of the pool comes up this many times as often as the strongest.
constexpr int TRAINING_WEIGHT_MAX = 8;
// Per stage whose waves the training fights: the speed (presses that struck per second) at which the
// enemies keep the data's attack interval, and the HP factor at that speed.
// Tuned with the balance sweep so that each human typist clears its training on the first try in
// 40-75 % of runs (docs/balance.md).
extern const double training_stage_speed[4];
extern const double training_stage_hp[4];
extern const double training_wave_hp[5];  // each wave's share of the plan's HP factor
// The powers of the speed over the stage's in the HP factor and (inverted) in the attack interval: the HP
// grows faster than the attacks quicken, as a slow typist also loses more time between letters.
constexpr double TRAINING_HP_POWER = 0.8, TRAINING_INTERVAL_POWER = 0.5;
// A training's HP factor is drawn evenly within this share of the plan's, either way.
constexpr double TRAINING_HP_SPREAD = 0.15;

extern bool training_on;           // the run under way is the daily training
extern TrainingPlan training_plan;  // the plan of that run

TrainingPlan plan_training(const RecentKeys& history, const StorePace& pace);
inline TrainingPlan plan_training(const std::vector<StoreRecentPress>& history, const StorePace& pace) {
  return plan_training(recent_keys_of(history), pace);
}
// Sets up the run's stage, waves, mode and the rings' letters from the plan (the title then spawns
// its first wave).
void begin_training(const TrainingPlan& plan);
// The wave-th wave of the training (0..4): its enemy group and HP factor.
void training_wave(int wave);
void end_training();  // back on the title: the player's mode and the plain waves again
void reset_training_state();
