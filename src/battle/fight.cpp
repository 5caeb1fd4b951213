// One fight frame: SP flash, knock-back, special sword and its veil, enemy lunges and attacks, victory test.
#include "battle/fight.h"

#include <cmath>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "battle/battlefield.h"
#include "battle/fight_effects.h"
#include "battle/ghost_view.h"
#include "combatants/enemies.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/keyboard.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "typing/enemy_words.h"
#include "typing/key_guide_view.h"
#include "typing/rings.h"
#include "typing/strike.h"

// The phases are stepped by repeated addition of these exact values; the frame counts of the
// knock-back, the lunge and the flash depend on it.
static constexpr double TWO_PI = 6.283185307179586;
static constexpr double SIX_PI = 18.84955592153876;
static constexpr double PHASE_STEP = 0.6981317007977318;  // 2π/9
static constexpr double FLASH_STEP = 0.3183098861837907;  // 1/π

static void draw_background_or_flash() {
  if (fight_feel_on() && sp_flash_state == SP_FLASHING) {
    // The gauge's glow instead of the white strobe, which flashed four times in a second.
    if (sp_flash_phase == 0) feel_sp_full();
    sp_flash_phase += FLASH_STEP;
    if (sp_flash_phase > SIX_PI || player_hp <= 0) {
      sp_flash_phase = 0;
      sp_flash_state = SP_FLASH_ENDED;
    }
    draw_image(0, 0, img_battle_bg, 0);
    return;
  }
  if (sp_flash_state != SP_FLASHING) {
    draw_image(0, 0, battlefield_image(), 0);
    return;
  }
  sp_flash_phase += FLASH_STEP;
  if (sp_flash_phase > SIX_PI || player_hp <= 0) {
    sp_flash_phase = 0;
    sp_flash_state = SP_FLASH_ENDED;
  }
  if (std::sin(sp_flash_phase) >= 0) {
    draw_rect(0, 0, SCREEN_W, SCREEN_H, colour_white, 1);
  } else {
    draw_image(0, 0, battlefield_image(), 0);
  }
}

static void step_knock_back() {
  for (int i = 0; i < MAX_MEMBERS; i++) {
    EnemyRecord& e = enemy_slots[i];
    for (HitWobble& w : hit_wobbles[i]) {
      if (w.active != 1) continue;
      if (w.phase > w.limit) {
        // The ten shakes run in step, so a dead enemy's ten all end in this frame and each one
        // starts its explosion over again.
        if (e.hp <= 0) {
          e.state = SLOT_EXPLODING;
          start_explosion(i);
          ring_state[i] = RING_NONE;
        }
        w.active = 0;
      } else {
        e.slide_x -= std::sin(w.phase) * 3.2;
        w.phase += PHASE_STEP;
      }
    }
  }
}

static void step_special_sword() {
  if (player_sp >= 100 && key_hold[KEY_SPACE] == 1) {
    play_sound(snd_powerup, DX_PLAYTYPE_BACK, 1);
    special_timer += 600;
    player_sp -= 100;
    special_active = true;
    if (fight_feel_on()) feel_sword_out();
  }
  if (special_timer > 0 && fight_feel_on()) {
    special_timer -= 1;  // its time is the bar by the SP readout
  } else if (special_timer > 0) {
    int w = (int)(special_timer / 600 * SCREEN_W);
    if (w > SCREEN_W) w = SCREEN_W;
    set_blend(DX_BLENDMODE_ALPHA, 64);
    draw_image_stretched(0, 0, w, SCREEN_H, img_timer, 0);
    set_blend(DX_BLENDMODE_NOBLEND, 0);
    special_timer -= 1;
  } else {
    special_active = false;
  }
}

static void step_enemy_attacks() {
  for (EnemyRecord& e : enemy_slots) {
    if (e.state <= SLOT_EXPLODING) continue;
    if (e.attack_countdown <= 0 && e.attack_phase < TWO_PI) {
      e.slide_x += std::sin(e.attack_phase) * 6.4;
      e.attack_phase += PHASE_STEP;
    } else if (e.attack_phase >= TWO_PI) {
      play_sound(fight_feel_on() ? attack_sound_heard(e.attack_sound) : e.attack_sound, DX_PLAYTYPE_BACK, 1);
      const int grunt = random_upto(1);
      play_sound(fight_feel_on() ? voices_heard[grunt] : voices[grunt], DX_PLAYTYPE_BACK, 1);
      if (fight_feel_on()) feel_blow();
      request_motion(MOTION_HURT);
      if (e.attack > player_defence) {
        player_hp -= e.attack - player_defence;
        if (player_hp <= 0) {
          play_sound(fight_feel_on() ? voices_heard[2] : voices[2], DX_PLAYTYPE_BACK, 1);
          player_hp = 0;
          request_motion(MOTION_DOWN);
          battle_phase = PHASE_DEFEAT;
        }
      }
      e.attack_countdown = e.attack_interval;
      e.attack_phase = 0;
    }
  }
}

// The picture shakes under a blow; a strike is judged before anything is drawn, so that its enemy's
// flash, its ring's turn and its spark show in the key's own frame, and it stops the struck enemy's
// recoil for a moment. The clocks and the keys run on.
static void fight_step_felt() {
  check_strikes();
  int dx = 0, dy = 0;
  shake_offset(dx, dy);
  set_draw_offset(dx, dy);
  draw_background_or_flash();
  draw_enemies();
  if (feel.hit_stop == 0) step_knock_back();
  draw_fighter();
  step_special_sword();
  step_fighter_motion();
  turn_rings();
  draw_rings();
  if (word_stage_on()) draw_enemy_words();
  draw_key_guide();
  draw_strike_sparks();
  step_enemy_attacks();
  set_draw_offset(0, 0);
  draw_fight_effects();
  draw_ghost_bar();
  step_fight_feel();
  if (player_hp > 0 && enemies_alive == 0) {
    waves_won += 1;
    battle_phase = PHASE_VICTORY;
  }
}

void fight_step() {
  if (fight_feel_on()) {
    fight_step_felt();
    return;
  }
  draw_background_or_flash();
  draw_enemies();
  step_knock_back();
  draw_fighter();
  step_special_sword();
  step_fighter_motion();
  draw_rings();
  if (word_stage_on()) draw_enemy_words();
  draw_key_guide();
  check_strikes();
  turn_rings();
  step_enemy_attacks();
  if (player_hp > 0 && enemies_alive == 0) {
    waves_won += 1;
    battle_phase = PHASE_VICTORY;
  }
}
