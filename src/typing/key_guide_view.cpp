// The practice-mode on-screen keyboard: every key half-transparent, the one to press opaque.
#include "typing/key_guide_view.h"

#include "assets/assets.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/run_state.h"
#include "typing/rings.h"

int guide_letter() {
  if (normal_mode != 0) return -1;
  // The key that strikes something now: a living front enemy with a ring, not simply slot 0.
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.state > SLOT_EXPLODING && e.row == ROW_FRONT && ring_state[i] > RING_NONE)
      return ring_target_letter(i);
  }
  return -1;
}

void draw_key_guide() {
  if (normal_mode != 0) return;
  int h = guide_letter();
  set_blend(DX_BLENDMODE_ALPHA, 128);
  for (int i = 0; i < 26; i++) {
    if (i == h) continue;
    draw_image(key_guide[i].x, key_guide[i].y, key_guide[i].image, 1);
  }
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  if (h >= 0) draw_image(key_guide[h].x, key_guide[h].y, key_guide[h].image, 1);
}
