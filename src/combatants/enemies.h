// Drawing the wave: pictures, hit marks, countdown bars, threat readouts, explosions and removal.
#pragma once

struct Debris {
  double x;
  double y;
  double speed;
  double accel;
  double tick;
  int image;
};
extern Debris debris[5][32];  // explosion pieces per slot

void draw_enemies();
void draw_enemy_gauges(int slot);
void start_explosion(int slot);
void reset_enemies_state();
