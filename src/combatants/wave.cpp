// The five live enemy slots and the spawning of a wave into them from a group.
#include "combatants/wave.h"

#include "platform/platform.h"

EnemyRecord enemy_slots[MAX_MEMBERS];
int enemies_alive = 0;
int front_count = 0;

void spawn_wave(int group) {
  front_count = 0;
  // A group that does not exist, or a member of a kind that does not exist, leaves the wave short
  // rather than reading outside the tables.
  int n = 0;
  if (group >= 0 && group < GROUP_COUNT) {
    const GroupRecord& g = group_templates[group];
    const int count = g.count < MAX_MEMBERS ? g.count : MAX_MEMBERS;
    while (n < count && g.template_index[n] >= 0 && g.template_index[n] < ENEMY_KINDS) n++;
    for (int i = 0; i < n; i++) {
      EnemyRecord& e = enemy_slots[i];
      e = enemy_templates[g.template_index[i]];
      e.slide_x = -SCREEN_W;  // starts a whole screen to the left
      e.x = g.x[i];
      e.y = g.y[i];
      e.row = g.row[i];
      if (e.row == ROW_FRONT) front_count += 1;
      e.attack_phase = 0;
      e.state = SLOT_ALIVE;
    }
  }
  for (int i = n; i < MAX_MEMBERS; i++) enemy_slots[i].state = SLOT_GONE;
  enemies_alive = n;
}

void reset_wave_state() {
  for (EnemyRecord& e : enemy_slots) e = EnemyRecord{};
  enemies_alive = 0;
  front_count = 0;
}
