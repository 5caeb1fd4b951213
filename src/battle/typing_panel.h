// The typist's panel on the victory and defeat screens: speed, accuracy and letters to practise.
#pragma once
#include <string>

// Draws the panel for the wave just fought (the whole run after the fifth victory); nothing with
// --classic, which keeps the screens as they always were.
void draw_typing_panel();

// "速さ 156打鍵/分（2.6打/秒）", or in English "Speed 156 keys/min (31 WPM)": keys per minute as typing
// tests count them, beside it keys per second in Japanese and words of five keys elsewhere.
std::string speed_in_units(double keys_per_minute);
