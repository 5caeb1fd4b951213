// How a fight answers beyond its rules: the hit-stop, a struck enemy's flash and spark, the screen's
// shake and red edge under a blow, the glow of a full SP gauge, the sword's slash, an enemy's breath
// and wind-up, and its death in ink. None of it under --classic.
#pragma once
#include "assets/data_files.h"

struct Spark {
  double x, y;  // where the blade lands
  int age;      // frames since the strike; -1: none
};

struct FightFeel {
  int hit_stop;   // frames of frozen motion left after a strike
  int shake;      // frames of the screen's shake left after a blow
  int sp_glow;    // frames of the full gauge's glow left
  int slash;      // frames of the sword's slash left
  int tick;       // frames of live motion so far, for the breathing
  int struck[5];  // frames of a struck enemy's flash left, per slot
  int streak;     // strikes in a row, each soon after the one before
  int since_strike;
  Spark sparks[8];
};
extern FightFeel feel;

constexpr int HIT_STOP_FRAMES = 3;
constexpr int SHAKE_FRAMES = 9;  // about 150 ms
constexpr int SP_GLOW_FRAMES = 48;
constexpr int SLASH_FRAMES = 24;
constexpr int STRUCK_FRAMES = 6;
constexpr int SPARK_FRAMES = 8;
constexpr int WIND_UP_FRAMES = 36;  // the last frames of an attack's countdown, spent drawing back
constexpr int DEATH_FRAMES = 17;    // as long as the explosion it replaces

bool fight_feel_on();
// How far from home an enemy is drawn: its knock-back shown as a short recoil, which its ring follows.
double shown_slide(const EnemyRecord& e);
// A strike on the enemy in `slot`: the stop, its flash, a spark on its edge, the streak; gives the
// streak's step (0 upwards) for the strike's sound.
int feel_strike(int slot);
void feel_blow();       // an enemy's blow landed on the fighter
void feel_sp_full();    // the SP gauge just filled
void feel_sword_out();  // the special sword was drawn
// The screen's offset under a blow's shake in this frame.
void shake_offset(int& dx, int& dy);
// Where an enemy is drawn in this frame: its breath, its wind-up, its recoil; and its size.
void enemy_pose(int slot, int& x, int& y, int& w, int& h);
void step_fight_feel();  // once a fight frame, after drawing
void reset_fight_feel_state();
