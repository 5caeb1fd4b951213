// Where a fight takes place, and the ink-brush wipe that carries the player into it and on between waves.
#pragma once

// The picture behind the stage being fought: a field for each pair of letter stages, the training's and
// the word stages' (--classic: the one dusk battlefield everywhere).
int battlefield_image();
// Starts the wipe: for the next frames a band of ink sweeps across the picture and off again.
void start_brush_wipe();
// Draws the wipe's frame over everything drawn so far; nothing when none runs (or under --classic).
void draw_brush_wipe();
void reset_battlefield_state();
