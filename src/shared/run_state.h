// Where the run stands: the scene, the stage and wave, the battle's phase and the two mode switches.
// Every scene reads and sets these; they live below the scenes so that none has to reach up for them.
#pragma once
#include "shared/stages.h"

constexpr int SCENE_QUIT = 0;
constexpr int SCENE_TITLE = 1;
constexpr int SCENE_BATTLE = 2;
constexpr int SCENE_RECORDS = 3;   // the player's records (not under --classic)
constexpr int SCENE_SETTINGS = 4;  // the settings screen (not under --classic)
constexpr int SCENE_START_QUESTION = 5;  // full screen or a window, asked in the window (not under --classic)

constexpr int PHASE_INTRO = 1;
constexpr int PHASE_PREBATTLE = 2;
constexpr int PHASE_FIGHT = 3;
constexpr int PHASE_VICTORY = 4;
constexpr int PHASE_DEFEAT = 5;

extern int scene;         // SCENE_QUIT .. SCENE_START_QUESTION
extern int stage;         // the stage played (shared/stages.h); the training plays its base stage's 1..4
extern int battle_phase;  // PHASE_INTRO .. PHASE_DEFEAT
extern int waves_won;     // victories in this stage run, 0..5
extern int group_index;   // group of the wave being fought, 0..39
extern int normal_mode;   // 1 normal, 0 practice
extern int ring_mode;     // 1 RING ON, 0 RING OFF

void reset_run_state();
