// Choices the player makes on the command line for the whole run.
#include "shared/play_options.h"

bool classic_screens = false;
bool strict_rule = false;

void reset_play_options_state() {
  classic_screens = false;
  strict_rule = false;
}
