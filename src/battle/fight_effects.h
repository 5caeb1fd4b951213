// What the fight draws over its picture beyond the rules: the full gauge's gold glow, the sword's slash
// and its time as a bar by the SP readout, the sparks of strikes, the red edge of a blow.
#pragma once

void draw_fight_effects();  // after everything else of the fight frame, at the screen's own place
void draw_strike_sparks();  // with the picture, so the shake moves them too
