// The frame the records and settings screens share: the title's picture, an ink panel with a gold rim
// and its heading, and the controls line at the foot.
#pragma once

constexpr int PANEL_X1 = 90;
constexpr int PANEL_X2 = 550;
constexpr int PANEL_Y1 = 100;
constexpr int PANEL_Y2 = 420;

void draw_screen_frame(const char* heading, const char* controls);
int washi_colour();
int gold_colour();
