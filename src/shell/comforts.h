// Player comforts beside the game's own keys: full screen at any time but during the start-up question
// (F11, Alt+Enter), and all sound off and on (F10) with a readout in the top-right corner for one second.
#pragma once

#include "shared/play_options.h"  // sound_on, sound_volume

extern int sound_readout_frames;  // frames the corner readout still shows
// Acts on this frame's key snapshot before the tracker sees it; the ENTER of Alt+Enter is kept from
// the game, so switching to full screen never confirms a menu item.
void comfort_keys(char snapshot[256]);
void draw_comfort_readout();
void reset_comforts_state();
