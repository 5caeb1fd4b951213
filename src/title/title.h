// The title screen: logos, the seven-item stage menu, help lines and the mode switches.
#pragma once

extern int title_cursor;   // highlighted item 0..6 (0..9 with RECORDS, SETTINGS and 特訓), kept across runs
extern int title_variant;  // label set 0..3 = normal_mode + 2 * ring_mode

extern const char* const title_items[4][7];
extern const char* const title_help[7];
extern const char* const title_credit;  // follows the menu key hint on the footer line

extern const char* const title_more_items[3];  // RECORDS, SETTINGS and 特訓, before EXIT
constexpr int TITLE_TRAINING_ITEM = 8;         // 特訓, the daily training (not under --classic)

void title_step();
int title_item_count();                 // 7 under --classic, else 10
void start_stage(int stage);            // the stage's first wave in the mode shown, 1..4
void start_training();                  // the daily training's first wave, built from the profile
const char* title_item_label(int item);  // the label shown for the item now
void reset_title_state();
