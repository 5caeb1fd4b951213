// The practice-mode on-screen keyboard: every key half-transparent, the one to press opaque.
#include "typing/key_guide_view.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "shared/run_state.h"
#include "typing/rings.h"

void draw_key_guide() {
  if (normal_mode != 0) return;
  // Only slot 0 is consulted, even when its enemy is gone or waits in the back row.
  int h = ring_target_letter(0);
  set_blend(DX_BLENDMODE_ALPHA, 128);
  for (int i = 0; i < 26; i++) {
    if (i == h) continue;
    draw_image(key_guide[i].x, key_guide[i].y, key_guide[i].image, 1);
  }
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_image(key_guide[h].x, key_guide[h].y, key_guide[h].image, 1);
}
