// The five live enemy slots and the spawning of a wave into them from a group.
#include "combatants/wave.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

EnemyRecord enemy_slots[MAX_MEMBERS];
int enemies_alive = 0;
int front_count = 0;

double wave_hp_scale = 1;
double wave_interval_scale = 1;

// The member's HP and attack interval scaled, within the lowest and highest of all enemy kinds.
static void scale_member(EnemyRecord& e) {
  double hp_low = enemy_templates[0].hp, hp_high = hp_low;
  int interval_low = enemy_templates[0].attack_interval, interval_high = interval_low;
  for (const EnemyRecord& t : enemy_templates) {
    hp_low = std::min(hp_low, t.hp);
    hp_high = std::max(hp_high, t.hp);
    interval_low = std::min(interval_low, t.attack_interval);
    interval_high = std::max(interval_high, t.attack_interval);
  }
  const double wanted_hp = e.hp * wave_hp_scale;
  e.hp = std::clamp(wanted_hp, hp_low, hp_high);
  // A member held down to the toughest kind's HP attacks sooner by the share it lost instead, so that a
  // fight keeps the danger the scales ask for (a fast typist's training would be free otherwise).
  const double held = wanted_hp > hp_high ? hp_high / wanted_hp : 1;
  const double interval =
      std::clamp(e.attack_interval * wave_interval_scale * held, (double)interval_low, (double)interval_high);
  e.attack_interval = (int)std::lround(interval);
  e.attack_countdown = e.attack_interval;
}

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
      if (wave_hp_scale != 1 || wave_interval_scale != 1) scale_member(e);
    }
  }
  for (int i = n; i < MAX_MEMBERS; i++) enemy_slots[i].state = SLOT_GONE;
  enemies_alive = n;
}

void reset_wave_state() {
  wave_hp_scale = wave_interval_scale = 1;
  for (EnemyRecord& e : enemy_slots) e = EnemyRecord{};
  enemies_alive = 0;
  front_count = 0;
}
