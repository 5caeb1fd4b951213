// The fighter's stats, the enemy kinds and the enemy groups, and the readers of their text files.
#pragma once
#include <cstdio>
#include <string>

constexpr int ENEMY_KINDS = 31;
constexpr int GROUP_COUNT = 40;
constexpr int MAX_MEMBERS = 5;

constexpr int ATTACK_DIRECT = 1;
constexpr int ATTACK_INDIRECT = 2;
constexpr int ROW_FRONT = 0;
constexpr int ROW_BACK = 1;

// One enemy: a template from its file, or a live battle slot (the fields after attack_interval).
struct EnemyRecord {
  double hp = 0;
  double attack = 0;
  int attack_kind = ATTACK_INDIRECT;
  int attack_sound = -1;
  double defence = 0;
  int attack_countdown = 0;
  int attack_interval = 0;
  double x = 0;
  double y = 0;
  double slide_x = 0;
  int image = -1;
  int width = 0;
  int height = 0;
  int state = -1;   // -1 gone, 0 exploding, 1 alive unstruck, 2 alive struck
  int row = ROW_FRONT;
  double attack_phase = 0;
};

// One wave.
struct GroupRecord {
  int count = 0;
  int template_index[MAX_MEMBERS] = {0, 0, 0, 0, 0};
  double x[MAX_MEMBERS] = {0, 0, 0, 0, 0};
  double y[MAX_MEMBERS] = {0, 0, 0, 0, 0};
  int row[MAX_MEMBERS] = {0, 0, 0, 0, 0};
};

extern double player_hp;        // current HP
extern double player_max_hp;    // from player.txt line 1
extern int player_sp;           // current SP
extern int player_max_sp;       // from player.txt line 2
extern double player_attack;    // from player.txt line 3
extern double player_defence;   // from player.txt line 4

extern EnemyRecord enemy_templates[ENEMY_KINDS];  // enemy00.txt .. enemy30.txt
extern GroupRecord group_templates[GROUP_COUNT];  // group00.txt .. group39.txt
