// The fighter: a posable skeleton, the painter that dresses it, and the eight sheets of poses.
#pragma once
#include <cairo.h>

constexpr int CELL_W = 144;
constexpr int CELL_H = 96;
constexpr int BASELINE = 92;  // lowest row of the feet in every standing cell

// A slash trail: an arc of a (possibly flattened) circle, angles in degrees (cairo: 0 = right, 90 = down).
struct Slash {
  bool on = false;
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
  double flat = 1.0;  // vertical squash of the circle (horizontal cuts)
  double width = 7;
};

// Angles in degrees: 0 = pointing down, 90 = forward (left, toward the enemies), 180 = up.
struct Pose {
  double hip_x = 84, hip_y = 56;
  double lean = 4;        // spine tilt, + leans forward
  double head_tilt = 0;   // + bows the head
  double foot_f_x = 70, foot_f_y = 92, foot_b_x = 98, foot_b_y = 92;
  double hand_f_dx = -13, hand_f_dy = 13;  // sword hand from the shoulder
  double hand_b_dx = -9, hand_b_dy = 16;   // other hand from the shoulder (when not on the hilt)
  int elbow_f = -1, elbow_b = -1;          // which way the elbows bend
  double sword = 132;                      // blade direction
  bool two_hands = true;
  bool sword_in_hand = true;  // false: the sword is in its scabbard
  bool sword_dropped = false; // lies on the ground in front
  double tail = 0;            // headband tails: 0 hang back, + fly up, - fly forward
  double roll = 0;            // whole-figure rotation about the hip (lying down)
  bool flip = false;          // seen from the other side (mid-spin)
  double lift = 0;            // feet this many pixels above the baseline (leaps)
  double dx = 0;              // extra horizontal shift (knock-back)
  Slash slash{};
  double aura = 0;            // gold spirit glow, 0..1
  double speed_lines = 0;     // faint motion streaks behind the swing
  bool rim = false;           // a pale rim round the silhouette, so it reads on the black defeat screen
};

// Paints one cell: figure, shadow and effects, into a 144×96 region whose top-left is (ox, oy).
void paint_fighter_cell(cairo_t* cr, double ox, double oy, const Pose& p);

// The 16 poses of each sheet, row by row. sheet is one of 1, 2, 3, 4, 10, 11, 20, 40.
void fighter_sheet_poses(int sheet, Pose out[16]);
