// Where the run stands; the start values are those of a fresh program.
#include "shared/run_state.h"

int scene = SCENE_TITLE;
int stage = 1;
int battle_phase = PHASE_INTRO;
int waves_won = 0;
int group_index = 0;
int normal_mode = 1;
int ring_mode = 1;

void reset_run_state() {
  scene = SCENE_TITLE;
  stage = 1;
  battle_phase = PHASE_INTRO;
  waves_won = 0;
  group_index = 0;
  normal_mode = 1;
  ring_mode = 1;
}
