#include "typing/stage_level.h"

#include "combatants/wave.h"
#include "shared/difficulty_rules.h"
#include "shared/stages.h"
#include "typing/enemy_words.h"

void begin_stage_level(int stage) {
  begin_run_level(stage);
  stage_level_wave(stage, 0);
}

void stage_level_wave(int stage, int wave) {
  const DifficultyRules& level = run_rules();
  // The word stages fight the whole alphabet's waves, the enemies fitted to words by the scales.
  if (is_word_stage(stage)) {
    wave_hp_scale = word_stage_hp_scale[word_stage_level(stage) - 1] * level.word_hp;
    wave_interval_scale = level.word_interval;
    return;
  }
  // Under --classic the stage has no levels: its waves keep the data's rhythm.
  const bool lead_in = stage_has_levels(stage) && wave < 4;
  wave_hp_scale = level.hp;
  wave_interval_scale = level.interval * (lead_in ? level.lead_interval[stage - STAGE_LETTERS_FIRST] : 1);
}
