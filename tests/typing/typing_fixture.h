// Shared set-up for the typing tests: a headless platform, fake asset handles and enemy helpers.
#pragma once
#include <initializer_list>
#include <vector>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "combatants/enemies.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "shared/difficulty_rules.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "support/harness.h"
#include "typing/key_guide_view.h"
#include "typing/rings.h"
#include "typing/strict_rule.h"
#include "typing/strike.h"
#include "typing/typing_stats.h"

// Handles the tests give the letter pictures and sounds, so the call log shows which was used.
constexpr int TARGET_IMG = 1000;  // + letter
constexpr int LETTER_IMG = 2000;  // + letter
constexpr int BLANK_IMG = 999;
constexpr int GUIDE_IMG = 3000;   // + letter
constexpr int SND_BOM = 501;
constexpr int SND_LIGHTNING = 502;
constexpr int SND_SP_VOICE = 504;
constexpr int SND_STRIKE = 510;  // + step
constexpr int SND_STRIKE_SWORD = 520;

class TypingTest : public ::testing::Test {
 public:
  static constexpr unsigned SEED = 7;

  void SetUp() override {
    ASSERT_TRUE(kt::start_platform(SEED));
    reset_typing_state();
    for (int i = 0; i < 26; i++) {
      img_letter_target[i] = TARGET_IMG + i;
      img_letter[i] = LETTER_IMG + i;
      key_guide[i] = KeyGuideEntry{i, GUIDE_IMG + i, 20, 20, 200 + 9 * i, 300 + i};
    }
    img_blank_letter = BLANK_IMG;
    snd_bom003 = SND_BOM;
    snd_lightning = SND_LIGHTNING;
    voices[3] = SND_SP_VOICE;
    for (int k = 0; k < STRIKE_STEPS; k++) snd_strike[k] = SND_STRIKE + k;
    snd_strike_sword = SND_STRIKE_SWORD;
    stage = 1;
    battle_phase = PHASE_FIGHT;
    scene = SCENE_BATTLE;
    player_sp = 50;
    player_max_sp = 300;
    player_attack = 10;
    player_hp = player_max_hp = 100;
  }
  void TearDown() override { kt::stop_platform(); }

  // Every module the typing layer stands on, back to its start values.
  static void reset_typing_state() {
    reset_run_state();
    reset_keyboard_state();
    reset_asset_handles();
    reset_wave_state();
    reset_enemies_state();
    reset_hit_reaction_state();
    reset_fight_feel_state();
    reset_fighter_state();
    reset_rings_state();
    reset_keyboard_layout_state();
    reset_play_options_state();
    reset_typing_stats_state();
    reset_strict_rule_state();
    reset_difficulty_rules_state();
  }

  // An alive enemy with its home centre at (x, y).
  static void place_enemy(int slot, double x, double y, int row = ROW_FRONT, double hp = 100,
                          double defence = 0) {
    EnemyRecord& e = enemy_slots[slot];
    e = EnemyRecord{};
    e.x = x;
    e.y = y;
    e.row = row;
    e.hp = hp;
    e.defence = defence;
    e.state = 1;
  }
  // Gives every letter of a slot's ring the same letter.
  static void fill_ring(int slot, int letter) {
    for (RingLetter& r : ring_letters[slot]) r.letter = letter;
  }
  // One frame of the keyboard with exactly these keys down.
  static void keys(std::initializer_list<int> down) {
    char snap[256] = {};
    for (int c : down) snap[c] = 1;
    update_key_tracker(snap);
  }
  // The typing part of a fight frame, in the fight step's order.
  static void typing_frame() {
    draw_rings();
    draw_key_guide();
    check_strikes();
    turn_rings();
  }
  // One keyboard frame followed by the typing part of the fight frame.
  static void frame_with(std::initializer_list<int> down) {
    keys(down);
    typing_frame();
  }
  // The values random_upto gives for these bounds right after seeding with SEED. Restarts the
  // platform (clearing its call log) but leaves the game's state alone.
  static std::vector<int> seeded_draws(std::initializer_list<int> bounds) {
    reseed();
    std::vector<int> out;
    for (int n : bounds) out.push_back(random_upto(n));
    reseed();
    return out;
  }
  static void reseed() { kt::restart_platform(SEED); }
  static std::vector<PlatformCall> draws() { return kt::calls_of("draw_image"); }
};
