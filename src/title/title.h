// The title screen: logos, the seven-item stage menu, help lines and the mode switches.
#pragma once

extern int title_cursor;   // highlighted item 0..6, kept across runs
extern int title_variant;  // label set 0..3 = normal_mode + 2 * ring_mode

extern const char* const title_items[4][7];
extern const char* const title_help[7];
extern const char* const title_credit;  // follows the menu key hint on the footer line

void title_step();
void reset_title_state();
