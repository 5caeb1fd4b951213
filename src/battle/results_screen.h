// The end of a stage run beside --classic: after the fifth wave, a banner, the run's speed and accuracy
// against the player's best, a chart of the five waves and, for a new best, 自己ベスト更新 sliding in.
#pragma once

// Each frame of a won wave's screen: keeps that wave's figures for the chart.
void note_won_wave();
// Draws the results over the battlefield; `frame` counts the screen's frames from 0.
void draw_results_screen(int frame);
void reset_results_screen_state();
