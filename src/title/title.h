// The title screen: logos, the seven-item stage menu, help lines and the mode switches.
#pragma once
#include "typing/training.h"

extern int title_cursor;   // highlighted item 0..6 (0..10 with the items beside them), kept across runs
extern int title_variant;  // label set 0..3 = normal_mode + 2 * ring_mode

// RECORDS, SETTINGS, 特訓 and the word stages, before EXIT (not under --classic).
constexpr int TITLE_TRAINING_ITEM = 8;  // 特訓, the daily training
constexpr int TITLE_WORDS_ITEM = 9;     // the word stage of the level shown; LEFT and RIGHT change it
extern int title_words_level;           // that level, 1..3, kept across runs

void title_step();
int title_item_count();                 // 7 under --classic, else 11
// The stage's first wave in the mode shown: 1..4, or a word stage from STAGE_WORDS_FIRST.
void start_stage(int stage);
void start_training();                  // the daily training's first wave, built from the profile
void start_training_plan(const TrainingPlan& plan);  // the same from a plan made elsewhere
const char* title_item_label(int item);  // the label shown for the item now
void reset_title_state();
