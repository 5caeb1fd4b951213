// The title screen: logos, the seven-item stage menu, help lines and the mode switches.
#pragma once

extern int title_cursor;   // highlighted item 0..6 (0..8 with RECORDS and SETTINGS), kept across runs
extern int title_variant;  // label set 0..3 = normal_mode + 2 * ring_mode

extern const char* const title_items[4][7];
extern const char* const title_help[7];
extern const char* const title_credit;  // follows the menu key hint on the footer line

extern const char* const title_more_items[2];  // RECORDS and SETTINGS, before EXIT

void title_step();
int title_item_count();                 // 7 under --classic, else 9
const char* title_item_label(int item);  // the label shown for the item now
void reset_title_state();
