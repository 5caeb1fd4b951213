// The frame the records and settings screens share: the title's picture, an ink panel with a gold rim
// and its heading, and the controls line at the foot.
#pragma once

constexpr int PANEL_X1 = 90;
constexpr int PANEL_X2 = 550;
constexpr int PANEL_Y1 = 100;
constexpr int PANEL_Y2 = 420;

void draw_screen_frame(const char* heading, const char* controls);
// The same with the panel at the given corners, `opacity` 0..255 over the picture.
void draw_screen_panel(int x1, int y1, int x2, int y2, int opacity, const char* heading, const char* controls);
int washi_colour();
int gold_colour();
