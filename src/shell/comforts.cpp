// F11 and Alt+Enter switch full screen, F10 switches all sound, with a one-second readout; the profile's notice.
#include "shell/comforts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/profile.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"

constexpr int READOUT_FRAMES = 60;
constexpr int NOTICE_FRAMES = 600;  // the profile's message stays ten seconds
constexpr int NOTICE_LINE_H = 20;

int sound_readout_frames = 0;

static bool enter_with_alt = false;  // this ENTER went down with Alt held: not the game's
static std::string notice_seen;      // the profile's last message, shown once
static int notice_frames = 0;

void comfort_keys(char snapshot[256]) {
  // key_hold still holds last frame's counts, so 0 there means the key went down just now.
  const bool alt = snapshot[KEY_LEFT_ALT] || snapshot[KEY_RIGHT_ALT];
  // The start-up question's answer is what sets the screen then; a switch before it would be undone.
  const bool switches = scene != SCENE_START_QUESTION;
  if (snapshot[KEY_ENTER] && alt && key_hold[KEY_ENTER] == 0 && !enter_with_alt) {
    enter_with_alt = true;
    if (switches) toggle_fullscreen();
  }
  if (enter_with_alt) {
    if (snapshot[KEY_ENTER]) snapshot[KEY_ENTER] = 0;
    else enter_with_alt = false;
  }
  if (switches && snapshot[KEY_F11] && key_hold[KEY_F11] == 0) toggle_fullscreen();
  if (snapshot[KEY_F10] && key_hold[KEY_F10] == 0) {
    sound_on = !sound_on;
    apply_sound_setting();
    sound_readout_frames = READOUT_FRAMES;
  }
}

static void draw_top_right(int y, const char* text) {
  const int w = text_width(text, static_cast<int>(std::strlen(text)), font_main);
  draw_text(SCREEN_W - w - 2, y, text, colour_white, font_main, 0);
}

// The profile's message (a damaged file moved aside, a disk that takes no more) in the top lines, above
// the title's subtitle, on a dark plate as the frame-rate readout has, so it reads over the blossoms too;
// a damaged profile's second line says how many of its runs the new one kept. The sound readout takes
// the top line while it shows.
static void draw_profile_notice() {
  const std::string& notice = store_notice();
  if (notice != notice_seen) {
    notice_seen = notice;
    notice_frames = notice.empty() ? 0 : NOTICE_FRAMES;
  }
  if (notice_frames <= 0) return;
  notice_frames--;
  std::string lines[2] = {tr(notice.c_str()), ""};
  const long kept = store_runs_recovered();
  if (kept >= 0) {
    char line[160];
    std::snprintf(line, sizeof line, tr("読み出せた %ld 回分の記録を引き継ぎました"), kept);
    lines[1] = line;
  }
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, text_width(line.c_str(), static_cast<int>(line.size()), font_main));
  draw_rect(SCREEN_W - widest - 6, 0, SCREEN_W, NOTICE_LINE_H * (lines[1].empty() ? 1 : 2), colour_near_black, 1);
  if (sound_readout_frames <= 0) draw_top_right(0, lines[0].c_str());
  if (!lines[1].empty()) draw_top_right(NOTICE_LINE_H, lines[1].c_str());
}

void draw_comfort_readout() {
  draw_profile_notice();
  if (sound_readout_frames <= 0) return;
  sound_readout_frames--;
  char text[64];
  if (sound_on) std::snprintf(text, sizeof text, tr("サウンド オン %d%%"), sound_volume);
  else std::snprintf(text, sizeof text, "%s", tr("サウンド オフ"));
  draw_top_right(0, text);
}

void reset_comforts_state() {
  sound_readout_frames = 0;
  enter_with_alt = false;
  notice_seen.clear();
  notice_frames = 0;
}
