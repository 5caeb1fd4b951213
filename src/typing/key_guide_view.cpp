// The practice-mode on-screen keyboard: every key half-transparent, the one to press opaque; with
// the strict rule, a missed key glows red for a moment.
#include "typing/key_guide_view.h"

#include "assets/assets.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/keyboard_layout.h"
#include "shared/run_state.h"
#include "typing/rings.h"
#include "typing/strict_rule.h"

constexpr int GUIDE_Q = 16;  // the Q key: the guide's top-left key, origin of the layout's places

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

bool guide_key_place(int letter, int& x, int& y) {
  if (!layout_followed) {
    x = key_guide[letter].x;
    y = key_guide[letter].y;
    return true;
  }
  if (letter_key_row(letter) < 0) return false;
  int dx = 0, dy = 0;
  letter_guide_offset(letter, dx, dy);
  x = key_guide[GUIDE_Q].x + dx;
  y = key_guide[GUIDE_Q].y + dy;
  return true;
}

// The icons' bands show the finger of each letter's QWERTY key. With the player's layout the finger
// goes with the key's place, so the band is painted over in the colour of the finger at that place.
static void draw_finger_band(int letter, int x, int y) {
  static const int violet = 0x6C4A8C, indigo = 0x2B3A67, pine = 0x3C6E47, vermilion = 0xD9412B,
                   gold = 0xE0B34A;
  // Columns from the Q, A and Z keys: pinky, ring, middle, index twice, then the right hand.
  static const int finger_by_column[11] = {violet, indigo, pine, vermilion, vermilion, gold,
                                           gold,   pine,   indigo, violet, violet};
  int column = letter_key_place[letter][1];
  column = column < 0 ? 0 : (column > 10 ? 10 : column);
  const int c = finger_by_column[column];
  draw_rect(x + 2, y + 18, x + 22, y + 22, make_colour(c >> 16, (c >> 8) & 255, c & 255), 1);
}

// A half-transparent key's band goes on thicker, so the icon's own band barely shows through it.
static void draw_key(int letter, int x, int y, bool faint) {
  draw_image(x, y, key_guide[letter].image, 1);
  if (!layout_followed) return;
  if (faint) set_blend(DX_BLENDMODE_ALPHA, 192);
  draw_finger_band(letter, x, y);
  if (faint) set_blend(DX_BLENDMODE_ALPHA, 128);
}

void draw_key_guide() {
  if (normal_mode != 0) return;
  int h = guide_letter();
  int x = 0, y = 0;
  set_blend(DX_BLENDMODE_ALPHA, 128);
  for (int i = 0; i < 26; i++) {
    if (i == h || !guide_key_place(i, x, y)) continue;
    draw_key(i, x, y, true);
  }
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  if (h >= 0 && guide_key_place(h, x, y)) draw_key(h, x, y, false);
  for (int i = 0; i < 26; i++) {
    if (guide_flash[i] <= 0 || !guide_key_place(i, x, y)) continue;
    // Fading red over the key, strongest when the miss has just happened.
    set_blend(DX_BLENDMODE_ALPHA, 80 + 120 * guide_flash[i] / GUIDE_FLASH_FRAMES);
    draw_rect(x + 1, y + 1, x + key_guide[i].width - 1, y + key_guide[i].height - 1, colour_red, 1);
    set_blend(DX_BLENDMODE_NOBLEND, 0);
  }
}
