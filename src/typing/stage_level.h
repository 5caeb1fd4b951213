// A stage run's difficulty level, fixed as the run begins or as the first wave's menu changes it.
#pragma once

// The level the run plays at and the enemies' scales it sets, for a letter or word stage.
void begin_stage_level(int stage);
