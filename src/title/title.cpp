// The title screen (stub until the title lands).
#include "title/title.h"

int title_cursor = 0;
int title_variant = 0;
int normal_mode = 1;
int ring_mode = 1;
const char* const title_items[4][7] = {};
const char* const title_help[7] = {};
const char* const title_footer = "";

void title_step() {}
void reset_title_state() {
  title_cursor = 0;
  title_variant = 0;
  normal_mode = 1;
  ring_mode = 1;
}
