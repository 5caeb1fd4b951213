// A stage run's difficulty level, fixed as the run begins or as the first wave's menu changes it.
#pragma once

// The level the run plays at and the enemies' scales it sets for the first wave, for a letter or word stage.
void begin_stage_level(int stage);
// The scales of the run's wave `wave` (0 the first, 4 the boss's) at the run's level.
void stage_level_wave(int stage, int wave);
