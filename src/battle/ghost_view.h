// The ghost of the player's best in the fight: a thin bar of the enemies beaten, ours against the best's
// at this moment, and at a wave's end how far ahead or behind.
#pragma once

void draw_ghost_bar();   // in the fight, over nothing of it
// On the victory screen after the wave's comparison: below the verdict, or on the run's results screen in
// the corner its key hint leaves free.
void draw_ghost_lead(bool on_results);
void reset_ghost_view_state();
