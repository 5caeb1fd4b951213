// The ghost of the player's best in the fight: a thin bar of the enemies beaten, ours against the best's
// at this moment, and at a wave's end how far ahead or behind.
#pragma once

void draw_ghost_bar();   // in the fight, over nothing of it
void draw_ghost_lead();  // on the victory screen after the wave's comparison
void reset_ghost_view_state();
