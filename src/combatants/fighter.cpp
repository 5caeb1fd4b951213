// The player's fighter: its animation machine, its sprite with the HP bar and SP readout, and the per-wave reset.
#include "combatants/fighter.h"

#include <algorithm>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "combatants/fight_feel.h"
#include "combatants/hit_reaction.h"
#include "platform/platform.h"
#include "shared/run_state.h"

double player_hp = 0;
int player_sp = 0;
bool special_active = false;
double special_timer = 0;

static double fighter_x = 300;  // home x of the sprite's top-left
static double fighter_y = 192;  // home y of the sprite's top-left
static int fighter_h = 96;      // cell height; the HUD hangs from the sprite's bottom
double fighter_slide = 340;
int motion = MOTION_IDLE;
int motion_restart = 1;
int anim_tick = 0;
int anim_base = 96;

static const int motion_first_frame[13] = {8, 96, 64, 68, 72, 76, 80, 84, 88, 92, 32, 100, 44};

void request_motion(int m) {
  if (m < 0 || m > 12) return;  // no such motion: keep what plays
  motion = m;
  anim_tick = 0;
  motion_restart = 1;
}

void step_fighter_motion() {
  if (motion_restart != 0) {
    anim_tick = 0;
    motion_restart = 0;
    anim_base = motion_first_frame[motion];
    return;
  }
  anim_tick += 1;
  if (anim_tick > 18) {
    if (motion == MOTION_DOWN) {
      anim_tick = 18;  // the fallen fighter stays down
    } else {
      motion = MOTION_IDLE;
      motion_restart = 1;
      anim_tick = 0;
    }
  }
}

void draw_fighter() {
  draw_image((int)(fighter_x + fighter_slide), (int)fighter_y, fighter_frames[anim_base + anim_tick / 6], 1);
  if (battle_phase == PHASE_DEFEAT) return;

  // The HUD stays at home while the sprite slides in.
  const int x = (int)fighter_x;
  const int y = (int)fighter_y;
  const int h = fighter_h;
  draw_rect(x + 1, y + h - 4, x + 99, y + h - 1, colour_red, 1);
  if (player_max_hp > 0) {  // without a maximum there is no share to show
    double right = fighter_x + player_hp * 100 / player_max_hp;
    if (right > x + 100) right = x + 100;
    const int r = (int)right;
    if (r - 1 > x + 1) draw_rect(x + 1, y + h - 4, r - 1, y + h - 1, colour_green, 1);
  }
  draw_rect(x, y + h - 5, x + 100, y + h, colour_near_black, 0);
  draw_text_format(x + 96, y + h - 16, colour_white, font_main, tr("SP:%d/%d"), player_sp, player_max_sp);
  if (fight_feel_on() && special_timer > 0) {
    // The sword's ten seconds, draining under the SP readout.
    const int left = (int)(60 * std::min(special_timer, 600.0) / 600);
    draw_rect(x + 98, y + h + 1, x + 160, y + h + 6, colour_near_black, 1);
    if (left > 0) draw_rect(x + 99, y + h + 2, x + 99 + left, y + h + 5, make_colour(224, 179, 74), 1);
  }
}

// The fighter's place and stance at the start of a stage run.
static void place_fighter_at_start() {
  fighter_x = 300;
  fighter_y = 192;
  fighter_slide = 340;
  fighter_h = 96;
  motion = MOTION_IDLE;
  motion_restart = 1;
}

void reset_fighter() {
  if (waves_won == 0) {
    player_hp = player_max_hp;
    player_sp = player_max_sp / 2;
  } else {
    player_hp += 0.2 * player_max_hp;
    if (player_hp > player_max_hp) player_hp = player_max_hp;
  }
  special_timer = 0;
  special_active = false;
  place_fighter_at_start();
}

void reset_fighter_state() {
  player_hp = 0;
  player_sp = 0;
  special_active = false;
  special_timer = 0;
  place_fighter_at_start();
  anim_tick = 0;
  anim_base = 96;
}
