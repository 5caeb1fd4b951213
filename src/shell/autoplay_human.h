// A human typist for the autoplayer's human option: uneven gaps between keys, slower reaches off the
// home row, and slips that mostly land on a neighbouring key. The figures are rough approximations
// of what typing studies report (see docs/balance.md), not values fitted to data.
#pragma once

constexpr double HUMAN_GAP_SPREAD = 0.4;     // standard deviation of the gaps' logarithm
constexpr double HUMAN_TOP_ROW_COST = 1.15;  // a top-row key takes this many home-row gaps
constexpr double HUMAN_BOTTOM_ROW_COST = 1.25;
constexpr double HUMAN_NEIGHBOUR_SLIPS = 0.7;  // share of slips that hit a key next to the right one

// A gap in frames, log-normal with mean 60 / kps; u1 and u2 are uniform in (0, 1].
double human_gap_frames(double kps, double u1, double u2);
// How much longer than a home-row key the letter's key takes, by its physical row.
double human_row_cost(int letter);
// The letter a slip types instead of `letter`: with chance HUMAN_NEIGHBOUR_SLIPS (u below it) a key
// next to it on the player's keyboard, else any other letter; `pick` chooses among them.
int human_slip_letter(int letter, double u, unsigned pick);
