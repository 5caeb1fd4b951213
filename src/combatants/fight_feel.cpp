// How a fight answers beyond its rules; the drawing of it is the fight's and the wave's.
#include "combatants/fight_feel.h"

#include <cmath>

#include "assets/data_files.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/play_options.h"
#include "shared/run_state.h"

FightFeel feel;

static constexpr double TWO_PI = 6.283185307179586;
static constexpr int STREAK_GAP = 40;  // frames between two strikes that still keep a streak
// A blow shakes the screen from 3 px down to 1, never the same way twice running.
static const int shake_dx[SHAKE_FRAMES] = {3, -3, 2, -3, 2, -2, 1, -1, 1};
static const int shake_dy[SHAKE_FRAMES] = {-2, 2, -1, 1, -2, 1, -1, 1, 0};

bool fight_feel_on() { return !classic_screens; }

double shown_slide(const EnemyRecord& e) {
  // The knock-back's ten shakes in step push an enemy some 90 px: a third of it reads as a recoil and
  // keeps its ring clear of the next one's.
  return battle_phase >= PHASE_FIGHT && e.slide_x < 0 ? e.slide_x / 3 : e.slide_x;
}

int feel_strike(int slot) {
  if (slot < 0 || slot >= MAX_MEMBERS) return 0;
  feel.hit_stop = HIT_STOP_FRAMES;
  feel.struck[slot] = STRUCK_FRAMES;
  feel.streak = feel.since_strike <= STREAK_GAP ? feel.streak + 1 : 0;
  feel.since_strike = 0;
  const EnemyRecord& e = enemy_slots[slot];
  // The blade comes from the fighter's side: it lands on the enemy's right edge, a little up.
  for (Spark& s : feel.sparks) {
    if (s.age >= 0) continue;
    s = Spark{e.x + shown_slide(e) + e.width / 2.0 - 6, e.y - e.height / 8.0, 0};
    break;
  }
  return feel.streak / 4;
}

void feel_blow() { feel.shake = SHAKE_FRAMES; }
void feel_sp_full() { feel.sp_glow = SP_GLOW_FRAMES; }
void feel_sword_out() { feel.slash = SLASH_FRAMES; }

void shake_offset(int& dx, int& dy) {
  dx = dy = 0;
  if (feel.shake <= 0) return;
  dx = shake_dx[SHAKE_FRAMES - feel.shake];
  dy = shake_dy[SHAKE_FRAMES - feel.shake];
}

static double smooth(double u) { return u * u * (3 - 2 * u); }

void enemy_pose(int slot, int& x, int& y, int& w, int& h) {
  const EnemyRecord& e = enemy_slots[slot];
  double sx = 1, sy = 1, lean = 0;
  // Breathing, each slot out of step with the others: a bob of whole pixels, so a resting enemy is
  // drawn at its own size, a plain copy rather than a scaled one.
  const double phase = (feel.tick + 23 * slot) * TWO_PI / 100;
  double rise = std::round(2 * std::sin(phase));
  const bool can_attack = !(e.row == ROW_BACK && e.attack_kind == ATTACK_DIRECT);
  if (normal_mode && can_attack && e.state > SLOT_EXPLODING) {
    if (e.attack_countdown > 0 && e.attack_countdown <= WIND_UP_FRAMES) {
      // Drawing back before the lunge: crouched, leaning away, which warns the player too.
      const double u = smooth(1.0 - (double)e.attack_countdown / WIND_UP_FRAMES);
      lean = -8 * u;
      sx += 0.12 * u;
      sy -= 0.12 * u;
      rise *= 1 - u;
    } else if (e.attack_countdown <= 0) {
      sx += 0.1 * std::sin(e.attack_phase / 2);  // stretched into the lunge
    }
  }
  if (feel.struck[slot] > 0) {
    sx -= 0.05;
    sy += 0.05;
  }
  w = (int)std::lround(e.width * sx);
  h = (int)std::lround(e.height * sy);
  // The feet stay where they stand.
  x = (int)(e.x + shown_slide(e) + lean) - w / 2;
  y = (int)(e.y + e.height / 2.0 - rise) - h;
}

void step_fight_feel() {
  if (feel.hit_stop > 0) {
    feel.hit_stop--;
  } else {
    feel.tick++;
  }
  if (feel.shake > 0) feel.shake--;
  if (feel.sp_glow > 0) feel.sp_glow--;
  if (feel.slash > 0) feel.slash--;
  feel.since_strike++;
  for (int& s : feel.struck)
    if (s > 0) s--;
  for (Spark& s : feel.sparks)
    if (s.age >= 0 && ++s.age >= SPARK_FRAMES) s.age = -1;
}

void reset_fight_feel_state() {
  feel = {};
  feel.since_strike = 1 << 20;
  for (Spark& s : feel.sparks) s.age = -1;
}
