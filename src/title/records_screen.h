// The records screen: per stage and mode, the clears, the best speed and the fastest clear, read from
// the profile when the screen opens. Any confirm key or ESC goes back to the title.
#pragma once

void records_step();
void reset_records_screen_state();
