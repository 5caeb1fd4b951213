// The typist's panel on the victory and defeat screens: speed, accuracy and letters to practise.
#pragma once

// Draws the panel for the wave just fought (the whole run after the fifth victory); nothing with
// --classic, which keeps the screens as they always were.
void draw_typing_panel();
