#include "typing/stage_level.h"

#include "combatants/wave.h"
#include "shared/difficulty_rules.h"
#include "shared/stages.h"
#include "typing/enemy_words.h"

void begin_stage_level(int stage) {
  begin_run_level(stage);
  const DifficultyRules& level = run_rules();
  // The word stages fight the whole alphabet's waves, the enemies fitted to words by the scales.
  wave_hp_scale = is_word_stage(stage) ? word_stage_hp_scale[word_stage_level(stage) - 1] * level.word_hp : level.hp;
  wave_interval_scale = is_word_stage(stage) ? level.word_interval : level.interval;
}
