// Start-up after the screen question, the frame loop with its 60-frame rate window and pacing, and the end.
#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "battle/battle_flow.h"
#include "combatants/enemies.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "platform/control.h"
#include "platform/platform.h"
#include "progress/daily.h"
#include "progress/profile.h"
#include "progress/run_record.h"
#include "progress/settings_store.h"
#include "progress/training.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "shell/autoplay.h"
#include "shell/comforts.h"
#include "shell/place_music.h"
#include "shell/shell.h"
#include "shell/state_dump.h"
#include "title/records_screen.h"
#include "title/settings_screen.h"
#include "title/start_question.h"
#include "title/title.h"
#include "typing/enemy_words.h"
#include "typing/rings.h"
#include "typing/strict_rule.h"
#include "typing/typing_stats.h"
#include "typing/word_list.h"

RunOptions run_options;
int run_exit_code = 0;

static int fps_frames = 0;          // frames counted in the current measuring window (1..60)
static int fps_window_start = 0;    // now_ms when the current window began
static float fps_value = 0.0f;      // frame rate of the last complete window
static int screenshots_failed = 0;  // screenshots that could not be written (the exit code is then 1)
static long frames_flipped = 0;     // frames that reached the flip, for the summary and screenshots

// A stall (the process stopped, the machine asleep, the window away) is not made up by a burst of
// frames: a frame that took longer than STALL_MS moves the schedule on by the time lost. The readout
// still counts it. --classic keeps the schedule as it was.
constexpr int STALL_MS = 100;
static int paced_until = -1;  // now_ms at which the last frame's sleep ended (-1: no frame yet)
static int stalled_ms = 0;    // time lost to stalls in the current window

// Outside --classic a key that goes down during the sleep starts its frame at once. A menu screen whose
// picture stayed the same for half a second, with no key held, sleeps until a key (or half a second):
// nothing moves there that a frame would show.
constexpr int STILL_AFTER_FRAMES = 30;
constexpr int STILL_SLEEP_MS = 500;
static int unchanged_frames = 0;  // frames in a row that presented the picture already shown
static bool key_held = false;     // in this frame's snapshot

static bool screen_is_still() {
  // Not before the first rate is measured: the readout would say 0 until a key.
  if (classic_screens || key_held || unchanged_frames < STILL_AFTER_FRAMES || fps_value <= 0) return false;
  if (!run_options.keys_file.empty() || !run_options.autoplay.empty()) return false;  // frames are their clock
  return scene == SCENE_TITLE || scene == SCENE_SETTINGS || scene == SCENE_RECORDS || scene == SCENE_START_QUESTION;
}

// The word stages' list is read behind the first title (its problems said then); the first word is needed
// only once a stage's enemies have slid in, frames later.
static bool words_read = false;
static void read_words() {
  if (words_read || classic_screens) return;
  words_read = true;
  load_word_list();
}

void reset_shell_state() {
  run_options = RunOptions{};
  words_read = false;
  fps_frames = 0;
  fps_window_start = 0;
  fps_value = 0.0f;
  frames_flipped = 0;
  screenshots_failed = 0;
  run_exit_code = 0;
  paced_until = -1;
  stalled_ms = 0;
  unchanged_frames = 0;
  key_held = false;
}

StartResult game_start() {
  // A second copy ends at once with exit code 0; it and a platform that cannot start have said why.
  const int platform = platform_init();
  if (platform == PLATFORM_ALREADY_RUNNING) return START_CLOSED;
  if (platform != PLATFORM_OK) return START_FAILED;
  setup_keyboard_layout();
  apply_sound_setting();
  if (!load_assets()) return START_DATA_FAILED;
  if (classic_screens) play_sound(snd_bgm, DX_PLAYTYPE_LOOP, 1);
  return pump_messages() == 0 ? START_OK : START_CLOSED;
}

static void save_requested_screenshot() {
  const auto& wanted = run_options.screenshot_frames;
  const long frame = frames_flipped - 1;
  if (!std::binary_search(wanted.begin(), wanted.end(), frame)) return;
  std::string path = run_options.screenshot_dir + "/frame" + std::to_string(frame) + ".png";
  std::string why;
  if (!platform_save_screenshot(path.c_str(), &why)) {
    std::fprintf(stderr, "kentouki: cannot write %s (%s)\n", printable_excerpt(path).c_str(), why.c_str());
    screenshots_failed++;
  }
}

bool run_frame() {
  if (frames_flipped > 0) settle_profile();  // once the first title is up
  if (clear_screen() != 0) return false;
  if (key_hold[KEY_F12] != 0) return false;
  if (scene == SCENE_QUIT) return false;

  if (fps_frames == 0) fps_window_start = now_ms(), stalled_ms = 0;
  if (fps_frames == 60) {
    int t = now_ms();
    fps_value = 1000.0f / (static_cast<float>(t - fps_window_start) / 60.0f);
    fps_window_start = t;
    fps_frames = 0;
    stalled_ms = 0;
  }
  fps_frames += 1;

  char snapshot[256];
  key_snapshot(snapshot);
  autoplay_keys(snapshot);
  comfort_keys(snapshot);
  update_key_tracker(snapshot);
  // Looked at only once the screen has been still a while: headless runs never get there.
  key_held = unchanged_frames >= STILL_AFTER_FRAMES && std::any_of(snapshot, snapshot + 256, [](char k) { return k != 0; });

  if (scene == SCENE_TITLE) {
    title_step();
  } else if (scene == SCENE_BATTLE) {
    battle_step();
    if (key_hold[KEY_ESC] == 1) {
      play_sound(snd_bom003, DX_PLAYTYPE_BACK, 1);
      scene = SCENE_TITLE;
    }
  } else if (scene == SCENE_RECORDS) {
    records_step();
  } else if (scene == SCENE_SETTINGS) {
    settings_step();
  } else if (scene == SCENE_START_QUESTION) {
    start_question_step();
    if (start_question.answer != START_ANSWER_NONE) take_start_answer();
  }
  // The title's memory holds the title's pictures and sounds alone; the battle's are decoded as it
  // begins, in the frames' sleeps (the few its first frame draws before that, as it draws them).
  if (scene == SCENE_BATTLE) decode_ahead();
  record_frame();
  play_place_music();
  // The daily test's line to share, once, where a player or a script can copy it.
  if (daily_result.ready && !daily_result.printed) {
    std::printf("%s\n", daily_result.share.c_str());
    std::fflush(stdout);
    daily_result.printed = true;
  }

  // A dark plate, so the readout reads over the blossoms too.
  if (fps_shown && !classic_screens) draw_rect(0, 0, 70, 28, colour_near_black, 1);
  if (fps_shown || classic_screens)
    draw_text_format(0, 0, colour_white, font_main, tr("FPS:%.1f"), static_cast<double>(fps_value));
  draw_comfort_readout();
  flip_screen();
  frames_flipped++;
  unchanged_frames = picture_unchanged() ? unchanged_frames + 1 : 0;
  read_words();
  if (!run_options.screenshot_frames.empty()) save_requested_screenshot();

  int t = now_ms();
  if (!classic_screens && paced_until >= 0 && t - paced_until > STALL_MS) stalled_ms += t - paced_until - 1000 / 60;
  int wait = (fps_frames * 1000) / 60 - (t - fps_window_start - stalled_ms);
  if (screen_is_still()) {
    sleep_or_key(STILL_SLEEP_MS);
    fps_frames = 0;  // the rate is measured again from the next frame on
    paced_until = -1;
    return pump_messages() == 0;
  }
  if (wait > 0) classic_screens ? sleep_ms(wait) : (void)sleep_or_key(wait);
  paced_until = t + std::max(wait, 0);

  return pump_messages() == 0;
}

// --frames ends a run once that many frames were presented.
bool run_limited_frame() {
  if (run_options.frames >= 0 && frames_presented() >= run_options.frames) return false;
  return run_frame();
}

void finish_run() {
  read_words();  // a run of no frames says the list's problems too
  const long frames = frames_presented();
  int code = 0;
  if (!run_options.dump_state.empty()) {
    std::string error;
    if (!write_state_dump(run_options.dump_state, frames, error)) {
      std::fprintf(stderr, "kentouki: %s\n", error.c_str());
      code = 1;
    }
  }
  game_end();
  if (run_options.headless) std::printf("%s\n", run_summary(frames).c_str());
  run_exit_code = screenshots_failed > 0 ? 1 : code;
}

void game_end() {
  record_quit();
  store_close();
  platform_end();
}

long frames_presented() { return frames_flipped; }
