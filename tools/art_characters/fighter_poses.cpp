// The fighter's poses: every cell of the eight sheets, built from a few stances and the eight cuts.
#include <cmath>

#include "fighter.h"

namespace {

// Sets only the x positions. The heights keep what the pose already had, 92 by default, so a foot
// lifted by an earlier step stays lifted.
void feet(Pose& p, double fx, double bx) {
  p.foot_f_x = fx;
  p.foot_b_x = bx;
}
void hand(Pose& p, double dx, double dy, double sword) {
  p.hand_f_dx = dx;
  p.hand_f_dy = dy;
  p.sword = sword;
}

// Middle guard, sword point toward the enemy's eyes; b = breath 0..1.
Pose guard(double b) {
  // Most stances start from this pose and then overwrite fields, so a change here reaches them
  // all. Between b = 0 and 1 the hip sinks from 56 to 57.2 and the blade drops from 132 to 130,
  // while the tails swing up to about 4 at half breath and return almost to 0.
  Pose p;
  p.hip_y = 56 + b * 1.2;
  p.lean = 4 + b;
  hand(p, -13, 13 + b * 0.8, 132 - b * 2);
  p.tail = 4 * std::sin(b * 3.1);
  return p;
}

// High guard: sword raised above the head.
Pose high_guard(double b) {
  Pose p = guard(b);
  feet(p, 66, 100);
  p.hip_y = 58 + b;
  p.lean = -2;
  // The hand height runs from -12 to -11, under the -6 limit at which draw_figure puts the arms
  // behind the head and repaints the fists on top. Keep it below -6 or the raised arms will cover
  // the face.
  hand(p, -15, -12 + b, 226);
  p.elbow_f = 1;
  p.elbow_b = 1;
  return p;
}

// Hasso: hilt beside the head, blade standing up and back.
Pose side_guard(double b) {
  Pose p = guard(b);
  feet(p, 68, 100);
  p.lean = 2;
  // At -8 to -7 the hand still counts as raised in draw_figure, but with little room: a breath
  // term above 2 would switch the drawing order in the middle of the cycle.
  hand(p, 1, -8 + b, 232);
  p.elbow_f = 1;
  p.elbow_b = 1;
  return p;
}

// Low guard: point lowered toward the enemy's knees.
Pose low_guard(double b) {
  Pose p = guard(b);
  p.hip_y = 58 + b;
  p.lean = 9;
  // 72 is 18 degrees below the level forward direction of 90, so the point drops while the hilt
  // stays near the belt.
  hand(p, -12, 17 + b, 72);
  return p;
}

// Walking cycle, phase 0..3; dir -1 walks backward.
Pose walk(int k, double dir) {
  Pose p = guard(0);
  // Front and back foot x for the four phases. Walking forward, the front foot slides back under
  // the body from 64 through 80 to 100 while the back foot comes forward from 100 to 64, then they
  // swap roles.
  double near[4] = {64, 80, 100, 84}, far[4] = {100, 84, 64, 80};
  int j = dir > 0 ? k : 3 - k;
  feet(p, near[j], far[j]);
  // The hip drops to 57 for the wide stance, so both feet stay within the leg's reach of 39.95,
  // and rises to 54 as the legs pass each other.
  p.hip_y = (k % 2) ? 54 : 57;
  p.hip_x = 82;
  if (k % 2) (j == 1 ? p.foot_b_y : p.foot_f_y) = 88;  // the passing foot lifts
  p.tail = 8 + 3 * k;
  return p;
}

// Builds on the forward walk and keeps its lifted foot at 88: the back foot in phase 1 and the
// front foot in phase 3. Odd phases widen the stride to 58 and 104 and lower the hip to match.
Pose run(int k) {
  Pose p = walk(k, 1);
  p.lean = 16;
  p.hip_x = 82;
  feet(p, k % 2 ? 58 : 72, k % 2 ? 104 : 96);
  p.hip_y = k % 2 ? 58 : 55;
  hand(p, -6, 18, 250);
  // Must be off for the two lines below to matter, because solve places the back hand on the hilt
  // whenever a held sword is two-handed.
  p.two_hands = false;
  p.hand_b_dx = (k % 2) ? 6 : -10;
  p.hand_b_dy = 14;
  p.tail = 22;
  p.speed_lines = 0.6;
  return p;
}

// Fourth cell of a cut: back in the middle guard at half breath, still leaning a little. The tails
// hang slightly higher for later kinds, 14 for kind 0 and 21 for kind 7.
Pose recover(int kind) {
  Pose p = guard(0.5);
  p.lean = 8;
  p.tail = 14 + kind;
  return p;
}

// The eight cuts, three cells each, as changes to the middle guard (Pose's defaults). The third cell carries
// the slash trail: {on, centre x, centre y, radius, from, to, flatten, width}.
// clang-format off
const Pose CUTS[8][3] = {
    {  // horizontal
        {.lean = -6, .foot_f_x = 74, .foot_b_x = 100, .hand_f_dx = 7, .hand_f_dy = 4,
         .hand_b_dx = -10, .hand_b_dy = 10, .sword = 262, .two_hands = false},
        {.hip_x = 80, .lean = 10, .foot_f_x = 62, .foot_b_x = 100, .hand_f_dx = -12, .hand_f_dy = 6,
         .hand_b_dx = 4, .hand_b_dy = 14, .sword = 120, .two_hands = false, .speed_lines = 1},
        {.hip_x = 78, .hip_y = 58, .lean = 14, .foot_f_x = 58, .foot_b_x = 100,
         .hand_f_dx = -21, .hand_f_dy = 5, .hand_b_dx = 8, .hand_b_dy = 12, .sword = 82, .two_hands = false,
         .tail = 20, .slash = {true, 66, 44, 38, 110, 250, 0.38, 6}},
    },
    {  // rising
        {.hip_y = 62, .lean = 18, .foot_f_x = 66, .foot_b_x = 102, .hand_f_dx = 6, .hand_f_dy = 20,
         .elbow_f = 1, .sword = 330},
        {.hip_y = 60, .lean = 12, .foot_f_x = 62, .foot_b_x = 100, .hand_f_dx = -15, .hand_f_dy = 12,
         .sword = 60, .speed_lines = 1},
        {.hip_y = 52, .lean = -4, .foot_f_x = 60, .foot_b_x = 96, .hand_f_dx = -16, .hand_f_dy = -8,
         .elbow_f = 1, .elbow_b = 1, .sword = 128, .tail = 25, .slash = {true, 72, 48, 34, 140, 258, 1, 7}},
    },
    {  // falling
        {.lean = -6, .foot_f_x = 70, .foot_b_x = 100, .hand_f_dx = -6, .hand_f_dy = -15,
         .elbow_f = 1, .elbow_b = 1, .sword = 240},
        {.lean = 6, .foot_f_x = 62, .foot_b_x = 100, .hand_f_dx = -14, .hand_f_dy = -9,
         .elbow_f = 1, .sword = 125, .speed_lines = 1},
        {.hip_y = 62, .lean = 22, .foot_f_x = 56, .foot_b_x = 102, .hand_f_dx = -15, .hand_f_dy = 12,
         .sword = 38, .tail = 24, .slash = {true, 72, 50, 34, 262, 140, 1, 7}},
    },
    {  // thrust
        {.lean = -4, .foot_f_x = 74, .foot_b_x = 100, .hand_f_dx = 3, .hand_f_dy = 10, .sword = 96},
        {.hip_y = 59, .lean = 10, .foot_f_x = 62, .foot_b_x = 102, .hand_f_dx = -12, .hand_f_dy = 8,
         .sword = 93, .speed_lines = 1},
        {.hip_x = 82, .hip_y = 62, .lean = 22, .foot_f_x = 52, .foot_b_x = 110,
         .hand_f_dx = -21, .hand_f_dy = 5, .sword = 91, .tail = 28,
         .slash = {true, 84, 8, 44, 108, 152, 1, 5}},
    },
    {  // spin: the middle cell is seen from the other side
        {.lean = -4, .foot_f_x = 72, .foot_b_x = 98, .hand_f_dx = 8, .hand_f_dy = 8,
         .hand_b_dx = -8, .hand_b_dy = 12, .sword = 265, .two_hands = false},
        // Half a step back, so the blade's tip stays clear of the cell's right edge.
        {.lean = 6, .foot_f_x = 74, .foot_b_x = 96, .hand_f_dx = -12, .hand_f_dy = 6,
         .hand_b_dx = 6, .hand_b_dy = 14, .sword = 95, .two_hands = false, .tail = -10, .flip = true,
         .dx = -5, .speed_lines = 1},
        {.hip_y = 58, .lean = 10, .foot_f_x = 64, .foot_b_x = 102, .hand_f_dx = -20, .hand_f_dy = 4,
         .hand_b_dx = 10, .hand_b_dy = 8, .sword = 90, .two_hands = false, .tail = 30,
         .slash = {true, 82, 48, 44, -30, 300, 0.32, 5}},
    },
    {  // two-handed overhead
        {.hip_y = 58, .lean = -7, .foot_f_x = 66, .foot_b_x = 102, .hand_f_dx = -9, .hand_f_dy = -16,
         .elbow_f = 1, .elbow_b = 1, .sword = 215},
        {.hip_y = 55, .lean = -10, .foot_f_x = 62, .foot_b_x = 100, .hand_f_dx = -2, .hand_f_dy = -15,
         .elbow_f = 1, .elbow_b = 1, .sword = 250, .tail = 12},
        {.hip_y = 66, .lean = 26, .foot_f_x = 54, .foot_b_x = 104, .hand_f_dx = -15, .hand_f_dy = 15,
         .sword = 22, .tail = 30, .slash = {true, 76, 52, 38, 268, 118, 1, 8}},
    },
    {  // backhand, reverse grip
        {.lean = 6, .foot_f_x = 72, .foot_b_x = 98, .hand_f_dx = 4, .hand_f_dy = 8,
         .hand_b_dx = -12, .hand_b_dy = 8, .elbow_f = 1, .sword = 350, .two_hands = false},
        {.lean = 10, .foot_f_x = 64, .foot_b_x = 100, .hand_f_dx = -10, .hand_f_dy = 2,
         .hand_b_dx = 6, .hand_b_dy = 14, .sword = 20, .two_hands = false, .speed_lines = 1},
        {.hip_x = 80, .lean = 16, .foot_f_x = 56, .foot_b_x = 100, .hand_f_dx = -22, .hand_f_dy = -6,
         .hand_b_dx = 8, .hand_b_dy = 10, .sword = 62, .two_hands = false, .tail = 22,
         .slash = {true, 70, 34, 34, 70, 215, 0.8, 6}},
    },
    {  // leaping: crouch, airborne, cut on the way down
        {.hip_y = 66, .lean = 20, .foot_f_x = 70, .foot_b_x = 100, .hand_f_dx = 4, .hand_f_dy = 14,
         .elbow_f = 1, .sword = 300},
        {.hip_y = 50, .lean = -4, .foot_f_x = 72, .foot_f_y = 76, .foot_b_x = 96, .foot_b_y = 70,
         .hand_f_dx = -6, .hand_f_dy = -15, .elbow_f = 1, .elbow_b = 1, .sword = 235, .tail = 35, .lift = 10},
        {.hip_y = 56, .lean = 24, .foot_f_x = 68, .foot_f_y = 82, .foot_b_x = 96, .foot_b_y = 74,
         .hand_f_dx = -16, .hand_f_dy = 10, .sword = 48, .tail = 35, .lift = 8,
         .slash = {true, 70, 48, 34, 272, 150, 1, 8}},
    },
};
// clang-format on

Pose strike(int kind, int cell) {
  // The table has just three cells per cut, so cell 3 has to be caught before indexing. Valid
  // kinds are 0 to 7.
  return cell == 3 ? recover(kind) : CUTS[kind][cell];
}

// One factor f drives the whole recoil, so shift, lean, head and tails stay in proportion. It
// peaks in the second cell: with force 1.4, f is 1.68, which gives a knock-back of 16.8 pixels, a
// lean of about -30 and a blade angle of 9.6.
Pose hurt(int cell, double force) {
  Pose p = guard(0);
  double k[4] = {1.0, 1.2, 0.8, 0.4};
  double f = k[cell] * force;
  feet(p, 74 + 6 * f, 100 + 4 * f);
  p.dx = 10 * f;
  p.lean = -18 * f;
  p.head_tilt = -12 * f;
  hand(p, 4, 21, 60 - 30 * f);
  p.two_hands = false;
  p.elbow_f = 1;
  p.hand_b_dx = 8 + 3 * f;
  p.hand_b_dy = 15;
  // Negative, so the tails fly forward while the body is thrown back.
  p.tail = -18 * f;
  return p;
}

// The fall starts from the first cell of a normal hit, so it follows on from the hurt row. Cells 1
// and 2 inherit whatever they don't overwrite, such as the front elbow's bend and the rim.
Pose down(int cell) {
  Pose p = hurt(0, 1.0);
  p.rim = true;
  if (cell == 0) return p;
  p.dx = 8;
  if (cell == 1) {  // on one knee, leaning on the planted sword
    // Only 22 above the feet, against a leg of about 40, so the solver has to fold the knees
    // sharply.
    p.hip_y = 70;
    p.lean = 10;
    p.head_tilt = 10;
    feet(p, 70, 104);
    p.foot_f_y = 92;
    p.foot_b_y = 92;
    // The angle of 4 is just a starting point: the tip would go through the ground, so
    // keep_blade_inside swings the blade forward in steps of 3 degrees until the tip is no lower
    // than BASELINE - 3.
    hand(p, -15, 14, 4);
    p.two_hands = false;
    p.hand_b_dx = -4;
    p.hand_b_dy = 22;
    p.tail = -6;
    return p;
  }
  if (cell == 2) {  // slumping forward onto both knees
    p.hip_y = 72;
    p.lean = 34;
    p.head_tilt = 25;
    feet(p, 86, 106);
    // This offset is 26 long, so the hand is drawn slightly nearer the shoulder, at the arm's full
    // reach.
    hand(p, -10, 24, 90);
    p.two_hands = false;
    p.sword_dropped = false;
    p.hand_b_dx = -14;
    p.hand_b_dy = 22;
    p.tail = -2;
    return p;
  }
  // Lying on the back, head toward the right, sword fallen in front.
  p = guard(0);
  // Set again because starting over from the guard discarded the rim along with the recoil.
  p.rim = true;
  // A quarter turn about the hip sends the head right and the feet left. The feet are therefore
  // placed as if standing with nearly straight legs, and any nonzero roll also drops the scabbard,
  // widens the shadow and changes the ponytail.
  p.roll = 90;
  p.dx = -6;
  p.hip_y = 60;
  p.lean = 0;
  p.head_tilt = -10;
  feet(p, 80, 98);
  p.foot_f_y = 98;
  p.foot_b_y = 97;
  p.foot_b_x = 88;
  hand(p, 8, 22, 0);
  p.two_hands = false;
  // The hand's blade angle no longer shows: draw_figure skips the sword and paint_fighter_cell
  // lays one on the ground at its own fixed angle.
  p.sword_dropped = true;
  p.hand_b_dx = -6;
  p.hand_b_dy = 22;
  // In draw_tails the first tail's angle becomes -70 - 110 = -180, which points up the spine, and
  // the roll turns that to the right.
  p.tail = 110;  // the headband's tails lie on the ground beyond the head
  return p;
}

// Each cell gives a little ground: the body shifts back 1.5 pixels and leans back one more degree.
// The hand stays between -10 and -7, so the arms keep passing behind the head.
Pose block(int cell) {
  Pose p = guard(0);
  feet(p, 68, 102);
  p.hip_y = 58;
  p.lean = -3 - cell;
  hand(p, -12, -10 + cell, 255 - cell * 3);
  p.elbow_f = 1;
  p.elbow_b = 1;
  p.dx = cell * 1.5;
  return p;
}

// Drawing the sword from its scabbard (cells 0..3).
Pose draw_sword_pose(int cell) {
  Pose p = guard(0);
  if (cell == 0) {
    // Also makes draw_figure show the hilt at the scabbard's mouth, and frees the back hand from
    // the grip even though two_hands is still true.
    p.sword_in_hand = false;
    p.hand_f_dx = -8;
    p.hand_f_dy = 19;
    p.hand_b_dx = -8;
    p.hand_b_dy = 20;
    return p;
  }
  if (cell == 1) {
    p.hip_y = 58;
    p.lean = 10;
    hand(p, -16, 4, 120);
    p.two_hands = false;
    p.hand_b_dx = -4;
    p.hand_b_dy = 20;
    return p;
  }
  if (cell == 2) {
    hand(p, -18, 0, 100);
    p.two_hands = false;
    p.hand_b_dx = 4;
    p.hand_b_dy = 18;
    return p;
  }
  // Ends in the plain middle guard, so the draw can run on into the idle row.
  return guard(0.3);
}

// Rows 0 to 2 are tested in turn and any other row gives the bow, so every branch before it has to
// return.
Pose victory(int row, int cell) {
  Pose p = guard(0);
  if (row == 0) {  // sheathing, then standing at rest
    if (cell == 3) {
      p.sword_in_hand = false;
      p.lean = 0;
      p.hand_f_dx = -6;
      p.hand_f_dy = 20;
      p.hand_b_dx = -4;
      p.hand_b_dy = 19;
      return p;
    }
    hand(p, -6 - cell * 2, 10 + cell * 2, 270 - cell * 5);
    p.two_hands = false;
    p.hand_b_dx = -8;
    p.hand_b_dy = 18;
    return p;
  }
  if (row == 1) {  // sword raised high
    feet(p, 72, 98);
    p.lean = -4;
    hand(p, -16 - cell, 2 + cell % 2, 130 + cell * 2);
    p.two_hands = false;
    p.elbow_f = 1;
    p.hand_b_dx = -6;
    p.hand_b_dy = 18;
    // The glow alternates between 0.3 and 0.45 from cell to cell, which makes it pulse.
    p.aura = 0.3 + 0.15 * (cell % 2);
    p.tail = 10 + cell * 4;
    return p;
  }
  if (row == 2) {  // blade resting on the shoulder
    feet(p, 74, 96);
    p.lean = -2;
    hand(p, -4, 6 + (cell % 2), 200);
    p.two_hands = false;
    p.elbow_f = 1;
    p.hand_b_dx = -6;
    p.hand_b_dy = 19;
    p.tail = 6 + 3 * cell;
    return p;
  }
  // Bow of respect.
  p.sword_in_hand = false;
  // The last cell is halfway back up, so the row can loop to upright. The head takes 0.6 of the
  // lean plus its own tilt, so the deepest bow turns it by 24 * 0.6 + 12 = 26.4 degrees.
  double b[4] = {0, 12, 24, 12};
  p.lean = b[cell];
  p.head_tilt = b[cell] * 0.5;
  p.hand_f_dx = -4;
  p.hand_f_dy = 20;
  p.hand_b_dx = -3;
  p.hand_b_dy = 20;
  return p;
}

Pose charge(int cell, double power) {
  Pose p = side_guard(cell % 2);
  p.aura = power * (0.5 + 0.15 * cell);
  p.tail = 20 + 6 * cell;
  return p;
}

}  // namespace

// Fills one column per pass, with row r of column c at out[4 * r + c]. The caller must provide
// room for all 16 poses.
void fighter_sheet_poses(int sheet, Pose out[16]) {
  for (int c = 0; c < 4; c++) {
    double b = std::sin(c * M_PI / 2);  // breathing: 0, 1, 0, -1
    // Rescaled to the 0..1 the stances expect, giving 0.5, 1, 0.5, 0, so the last cell leads
    // smoothly back to the first.
    double bb = (b + 1) / 2;
    switch (sheet) {
      case 1:
        out[c] = guard(bb);
        out[4 + c] = walk(c, 1);
        out[8 + c] = draw_sword_pose(c);
        out[12 + c] = walk(3 - c, -1);
        break;
      case 2:
        out[c] = run(c);
        out[4 + c] = high_guard(bb);
        out[8 + c] = side_guard(bb);
        out[12 + c] = low_guard(bb);
        break;
      case 3:
        out[c] = hurt(c, 1.0);
        out[4 + c] = hurt(c, 1.4);
        out[8 + c] = block(c);
        out[12 + c] = down(c);
        break;
      case 4:
        for (int r = 0; r < 4; r++) out[4 * r + c] = victory(r, c);
        break;
      case 10:
        for (int r = 0; r < 4; r++) out[4 * r + c] = strike(r, c);
        break;
      case 11:
        for (int r = 0; r < 4; r++) out[4 * r + c] = strike(4 + r, c);
        break;
      case 20:
        out[c] = guard(bb);
        out[4 + c] = side_guard(bb);
        out[8 + c] = high_guard(bb);
        out[12 + c] = low_guard(bb);
        break;
      // Any sheet number not listed above also ends up here.
      default:  // 40: gathering spirit for the special sword
        out[c] = charge(c, 0.6);
        out[4 + c] = charge(c, 1.0);
        out[8 + c] = high_guard(bb);
        // Set after the stance is built, because high_guard returns a fresh pose with no aura.
        out[8 + c].aura = 0.6 + 0.1 * c;
        out[12 + c] = strike(5, c);
        out[12 + c].aura = 0.7;
        break;
    }
  }
}
