// A started game with fixed fighter stats and hand-made waves, for driving battle frames.
#pragma once
#include <vector>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "battle/battle_flow.h"
#include "battle/fight.h"
#include "combatants/enemies.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "game_support/game_harness.h"
#include "shared/play_options.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"
#include "title/title.h"

struct Member {
  double hp = 30;
  double attack = 20;
  double defence = 0;
  int interval = 100000;  // effectively never attacks unless a test says so
  int row = ROW_FRONT;
  int kind = ATTACK_INDIRECT;
  double x = 150;
  double y = 200;
};

// Enemy pictures in the call log: invalid handles are logged but never drawn.
inline int fake_enemy_image(int slot) { return 9000 + slot; }
constexpr int ENEMY_SOUND = 8000;

class BattleTest : public kt::GameTest {
 public:
  void SetUp() override {
    kt::GameTest::SetUp();
    player_max_hp = 100;
    player_max_sp = 300;
    player_attack = 10;
    player_defence = 5;
    // The fight's rules as the classic game has them, with its look and sound; fight_feel_test.cpp has the rest.
    classic_screens = true;
  }

  // Group 0 gets these members (kinds 0, 1, ...); the fighter is reset for a first wave and the wave spawned.
  static void make_wave(const std::vector<Member>& members) {
    GroupRecord& g = group_templates[0];
    g.count = (int)members.size();
    for (int i = 0; i < (int)members.size() && i < MAX_MEMBERS; i++) {
      const Member& m = members[i];
      EnemyRecord& t = enemy_templates[i];
      t.hp = m.hp;
      t.attack = m.attack;
      t.defence = m.defence;
      t.attack_kind = m.kind;
      t.attack_sound = ENEMY_SOUND;
      t.attack_countdown = m.interval;
      t.attack_interval = m.interval;
      t.image = fake_enemy_image(i);
      t.width = 40;
      t.height = 60;
      g.template_index[i] = i;
      g.x[i] = m.x;
      g.y[i] = m.y;
      g.row[i] = m.row;
    }
    group_index = 0;
    waves_won = 0;
    reset_fighter();
    spawn_wave(0);
    scene = 2;
    battle_phase = 1;
  }

  // Skips the intro: everybody at home, the given phase from the next frame.
  static void skip_intro(int phase) {
    for (EnemyRecord& e : enemy_slots) e.slide_x = 0;
    fighter_slide = 0;
    battle_phase = phase;
  }

  // Runs one frame and returns the calls it logged with that operation name, without the frame
  // loop's own FPS readout.
  static std::vector<PlatformCall> frame_calls(const char* op) {
    kt::clear_calls();
    kt::frame();
    return game_calls(op);
  }
  static std::vector<PlatformCall> game_calls(const char* op) {
    std::vector<PlatformCall> out;
    for (const PlatformCall& c : kt::calls_of(op))
      if (c.text.rfind("FPS:", 0) != 0) out.push_back(c);
    return out;
  }
};
