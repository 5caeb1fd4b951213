// The ink panel over the title's picture, in the colours of the typist's panel.
#include "title/screen_frame.h"

#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"

int washi_colour() { return make_colour(243, 234, 211); }
int gold_colour() { return make_colour(224, 179, 74); }

void draw_screen_frame(const char* heading, const char* controls) {
  draw_screen_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2, 255, heading, controls);
}

void draw_screen_panel(int x1, int y1, int x2, int y2, int opacity, const char* heading, const char* controls) {
  draw_image(0, 0, img_title_bg_wide, 0);  // the title's picture behind, as the title beside --classic draws it
  set_blend(DX_BLENDMODE_ALPHA, opacity);
  draw_rect(x1, y1, x2, y2, make_colour(27, 27, 31), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(x1, y1, x2, y2, gold_colour(), 0);
  const int w = text_width(heading, (int)std::strlen(heading), font_menu);
  draw_text((SCREEN_W - w) >> 1, y1 + 10, heading, gold_colour(), font_menu, 0);
  draw_text(0, 460, controls, colour_help, font_main, 0);
}
