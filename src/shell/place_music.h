// The music follows the player from place to place: the title's, each stage's, the last wave's, and a
// sting as a fight is won or lost (not under --classic, whose one theme plays on everywhere).
#pragma once

void play_place_music();  // once a frame, after the scene's step
void reset_place_music_state();
