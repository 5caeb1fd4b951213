// Drawing the wave: pictures, hit marks, countdown bars, threat readouts, explosions and removal.
#include "combatants/enemies.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/play_options.h"
#include "shared/run_state.h"

Debris debris[5][32];

static bool valid_slot(int slot) { return slot >= 0 && slot < MAX_MEMBERS; }

// Beside --classic a small text over the field sits on a dark plate, readable on any sky.
static void draw_on_plate(int x, int y, const char* text) {
  const int w = text_width(text, (int)std::strlen(text), font_label);
  set_blend(DX_BLENDMODE_ALPHA, 190);
  draw_rect(x - 6, y - 5, x + w + 6, y + 18, colour_near_black, 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_text(x, y, text, colour_white, font_label, 0);
}

// Draws `image` at marks k = 0, 1, ... while k < count; marks past the right edge are not drawn, which
// also bounds the loop when the count is huge (positions are kept within a screen of it when read).
static void draw_marks(const EnemyRecord& e, double count, int image) {
  const int y = (int)e.y + e.height / 2 - 5;
  if (fight_feel_on()) {
    // One mark and its count: a row of 23 ran over the fighter's feet.
    const int n = count > 0 ? (int)std::ceil(count < 1e6 ? count : 1e6) : 0;
    if (n == 0) return;
    const int row = image == img_gauge ? 0 : 1;
    const int x = (int)e.x - e.width / 2 + 44 * row, at = y + 10;
    draw_image(x, at, image, 0);
    char text[16];
    std::snprintf(text, sizeof text, "×%d", n);
    draw_on_plate(x + 12, at - 3, text);
    return;
  }
  for (int k = 0; k < count; k++) {
    const int x = (int)(e.x + 10 * k);
    if (x >= SCREEN_W) break;
    draw_image(x, y, image, 0);
  }
}

void draw_enemy_gauges(int slot) {
  if (!valid_slot(slot)) return;
  EnemyRecord& e = enemy_slots[slot];
  const int x = (int)e.x;
  const int y = (int)e.y;

  if (battle_phase < PHASE_FIGHT && e.hp > 0) {
    if (special_timer == 0) {
      const double d = player_attack - e.defence;
      if (d > 0) {
        draw_marks(e, e.hp / d, img_gauge);
      } else {
        draw_text(x, y + e.height / 2 - 5, "×", colour_red, font_main, 0);
      }
    }
    // A fighter without attack could never finish the enemy: no special marks then.
    if (player_attack > 0) draw_marks(e, e.hp / player_attack, img_gauge2);
  }

  const bool can_attack = !(e.row == ROW_BACK && e.attack_kind == ATTACK_DIRECT);

  if (normal_mode && e.attack_countdown > 0) {
    // Six frames a pixel, but never past the screen: SDL would allocate for the whole length.
    double right = e.x + e.attack_countdown / 6;
    if (right > SCREEN_W + 2) right = SCREEN_W + 2;
    const int r = (int)right;
    draw_rect(x, y, r, y + 5, colour_near_black, 1);
    if (r - 1 > x + 1) draw_image_stretched(x + 1, y + 1, r - 1, y + 4, img_timer, 0);
    if (!can_attack) draw_text(x, y, "×", colour_red, font_main, 0);
  }

  if (battle_phase == PHASE_FIGHT && normal_mode && can_attack) e.attack_countdown -= 1;
}

static void remove_enemy(int slot) {
  enemies_alive -= 1;
  enemy_slots[slot].state = SLOT_GONE;
  front_count -= 1;
  if (enemies_alive > 0 && front_count == 0) {
    for (EnemyRecord& e : enemy_slots) {
      if (e.row == ROW_BACK) {
        e.row = ROW_FRONT;
        front_count += 1;
      }
    }
  }
}

// The enemy fades and sinks while ink bursts from it and paper shreds flutter down.
static void draw_ink_death(const EnemyRecord& e, int age) {
  const double u = (age + 1.0) / DEATH_FRAMES;
  const int ink = make_colour(27, 27, 31), washi = make_colour(243, 234, 211), vermilion = make_colour(200, 55, 40);
  const int x = (int)e.x - e.width / 2, y = (int)e.y - e.height / 2;
  set_blend(DX_BLENDMODE_ALPHA, (int)(255 * (1 - u)));
  if (x + e.width <= SCREEN_W + 2)
    draw_image_stretched(x + (int)(e.width * u / 8), y + (int)(e.height * u / 3), x + e.width - (int)(e.width * u / 8),
                       y + e.height, e.image, 1);
  // Ink: blots thrown out from the middle, growing as they fly, then drying away.
  set_blend(DX_BLENDMODE_ALPHA, (int)(220 * (1 - u * u)));
  for (int k = 0; k < 12; k++) {
    const double a = k * 2.399963 + 0.4;  // the golden angle: no two blots on one line
    const double reach = (12 + 3 * (k % 4)) * std::sqrt(u) * (e.width + e.height) / 90;
    const int bx = (int)(e.x + reach * std::cos(a)), by = (int)(e.y + reach * std::sin(a) * 0.8);
    const int r = 2 + (k % 3) + (int)(4 * u * (k % 2));
    draw_rect(bx - r, by - r, bx + r, by + r, ink, 1);
  }
  // Shreds of paper: up, then falling, tumbling between long and short.
  set_blend(DX_BLENDMODE_ALPHA, (int)(255 * (1 - u)));
  for (int k = 0; k < 14; k++) {
    const double vx = ((k * 37) % 19 - 9) * 0.55, vy = -2.6 - (k % 5) * 0.5;
    const double t = age + 1;
    const int px = (int)(e.x + vx * t), py = (int)(e.y - e.height / 4.0 + vy * t + 0.22 * t * t);
    const bool wide = ((k + age / 3) & 1) == 0;
    draw_rect(px, py, px + (wide ? 5 : 2), py + (wide ? 2 : 5), k % 5 == 0 ? vermilion : washi, 1);
  }
  set_blend(DX_BLENDMODE_NOBLEND, 0);
}

// An enemy still sliding in shows no gauge or threat yet: they come with it (--classic: before it).
static bool arrived(const EnemyRecord& e) {
  return classic_screens || battle_phase != PHASE_INTRO || e.slide_x == 0;
}

void draw_enemies() {
  for (int i = 0; i < MAX_MEMBERS; i++) {
    EnemyRecord& e = enemy_slots[i];
    if (e.state > SLOT_EXPLODING && fight_feel_on()) {
      int x = 0, y = 0, w = 0, h = 0;
      enemy_pose(i, x, y, w, h);
      // Stretched only on the screen: a picture held past its edge is drawn as it is.
      const bool on_screen = x + w <= SCREEN_W + 2 && x >= -2;
      if (on_screen && (w != e.width || h != e.height)) draw_image_stretched(x, y, x + w, y + h, e.image, 1);
      else draw_image(x, y, e.image, 1);
      if (on_screen && feel.struck[i] > 0 && e.flash_image >= 0) {
        set_blend(DX_BLENDMODE_ALPHA, 235 * feel.struck[i] / STRUCK_FRAMES);
        if (w != e.width || h != e.height) draw_image_stretched(x, y, x + w, y + h, e.flash_image, 1);
        else draw_image(x, y, e.flash_image, 1);
        set_blend(DX_BLENDMODE_NOBLEND, 0);
      }
      if (arrived(e)) draw_enemy_gauges(i);
    } else if (e.state > SLOT_EXPLODING) {
      draw_image((int)(e.x + e.slide_x) - e.width / 2, (int)e.y - e.height / 2, e.image, 1);
      if (arrived(e)) draw_enemy_gauges(i);
    } else if (e.state == SLOT_EXPLODING && fight_feel_on()) {
      draw_ink_death(e, (int)debris[i][31].tick);
      for (Debris& p : debris[i]) p.tick += 1;
      if (debris[i][31].tick > 16) remove_enemy(i);
    } else if (e.state == SLOT_EXPLODING) {
      for (Debris& p : debris[i]) {
        p.x = p.x + p.speed + p.accel * p.tick;
        draw_image((int)p.x, (int)p.y, p.image, 1);
        p.tick += 1;
      }
      if (debris[i][31].tick > 16) remove_enemy(i);
    }
  }

  if (normal_mode && battle_phase < PHASE_FIGHT && player_max_hp != 0) {  // no share of a zero maximum
    for (const EnemyRecord& e : enemy_slots) {
      if (e.state != SLOT_ALIVE || !arrived(e)) continue;
      const double threat = (e.attack - player_defence) / player_max_hp * 100;
      if (fight_feel_on()) {
        char text[48];
        std::snprintf(text, sizeof text, tr("脅威:%.2f%%"), threat);
        draw_on_plate((int)e.x - e.width / 2, (int)e.y - e.height / 2 - 14, text);
      } else {
        draw_text_format((int)e.x - e.width / 2, (int)e.y - e.height / 2, colour_white, font_small, tr("脅威:%.2f%%"),
                         threat);
      }
    }
  }
}

void start_explosion(int slot) {
  if (!valid_slot(slot)) return;
  const EnemyRecord& e = enemy_slots[slot];
  for (int p = 1; p <= 32; p++) {
    Debris& d = debris[slot][p - 1];
    const bool odd = p % 2 == 1;
    d.speed = odd ? 5 : -5;
    d.accel = odd ? p : -p;
    d.tick = 0;
    d.image = e.image;
    d.x = e.x - e.width / 2;
    d.y = e.y - e.height / 2;
    // One bang per piece, 32 in one frame, on purpose: the pile-up is the explosion's sound.
    if (!fight_feel_on()) play_sound(snd_bom004, DX_PLAYTYPE_BACK, 1);
  }
  if (fight_feel_on()) play_sound(snd_ink_burst, DX_PLAYTYPE_BACK, 1);
}

void reset_enemies_state() {
  for (auto& row : debris)
    for (Debris& d : row) d = Debris{0, 0, 0, 0, 0, INVALID_HANDLE};
}
