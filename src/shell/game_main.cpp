// The program as a whole, top-down: the command line, the data folder, the platform, the profile and the
// language, the start-up, then the frames until the game quits (main.cpp calls it; so do the tests).
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/check_data.h"
#include "platform/control.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "progress/bests.h"
#include "progress/export.h"
#include "progress/profile.h"
#include "progress/run_record.h"
#include "progress/settings_store.h"
#include "shared/difficulty.h"
#include "shared/keyboard_layout.h"
#include "shared/language.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "shell/autoplay.h"
#include "shell/comforts.h"
#include "shell/key_script.h"
#include "shell/shell.h"
#include "shell/state_dump.h"
#include "title/start_question.h"
#include "title/title.h"
#include "typing/own_words.h"
#include "typing/word_list.h"

// What the host (the page's window.kentouki.summary() and dump()) reads while the game runs.
static std::string summary_so_far() { return run_summary(frames_presented()); }
static std::string state_so_far() { return state_json(frames_presented()); }

void choose_screen_mode(const RunOptions& o) {
  if (o.windowed || (!o.fullscreen && screen_setting == SCREEN_WINDOW)) {
    set_windowed(1);
  } else if (!o.fullscreen && !o.headless && screen_setting == SCREEN_ASK) {
    if (classic_screens) {
      if (ask_fullscreen(tr("フルスクリーンモードで起動しますか？"), tr("Screen setting")) == 0) set_windowed(1);
      return;
    }
    // The system's box has no Japanese on X11, so the game asks in its own window, which opens as a
    // window and goes full screen once so answered. "Don't ask again" needs a profile to keep it in.
    set_windowed(1);
    if (can_start_fullscreen()) begin_start_question(store_active());
  }
}

void take_start_answer() {
  const bool full = start_question.answer == START_ANSWER_YES;
  if (full) toggle_fullscreen();
  if (start_question.keep) {
    screen_setting = full ? SCREEN_FULL : SCREEN_WINDOW;
    remember_setting(SET_SCREEN);
  }
  scene = SCENE_TITLE;
  enter_first_scene(run_options);
}

void enter_first_scene(const RunOptions& o) {
  // Past the title, which then comes back with the stage's item highlighted.
  if (is_word_stage(o.start_stage)) {
    title_cursor = TITLE_WORDS_ITEM;
    title_words_level = o.start_stage == STAGE_OWN_WORDS ? TITLE_OWN_LISTS_FROM : word_stage_level(o.start_stage);
  } else if (o.start_stage == STAGE_DAILY) {
    title_cursor = TITLE_DAILY_ITEM;
  } else if (o.start_stage) title_cursor = o.start_stage == STAGE_TRAINING ? TITLE_TRAINING_ITEM : o.start_stage - 1;
  title_daily_day = o.daily_day;
  if (o.start_stage == STAGE_TRAINING) start_training();
  else if (o.start_stage == STAGE_DAILY) start_daily(o.daily_day);
  else if (o.start_stage) start_stage(o.start_stage);
}

// The player's own profile serves the player: a run typed by a program (headless, a key script, the
// autoplayer) stores only in a profile named for it, so tests and the balance sweep stay pure. So with
// the player's own word lists: such a run reads only the one --words names.
static bool machine_typed(const RunOptions& o) { return o.headless || !o.keys_file.empty() || !o.autoplay.empty(); }

static void open_profile(const RunOptions& o) {
  if (o.classic || o.no_profile) return;
  if (o.profile.empty() && machine_typed(o)) return;
  store_open_later(o.profile);
  setting_from_command_line[SET_STRICT] = o.strict;
  setting_from_command_line[SET_DIFFICULTY] = o.difficulty >= 0;
  setting_from_command_line[SET_LAYOUT] = o.layout_given;
  setting_from_command_line[SET_SOUND] = o.nosound;
  setting_from_command_line[SET_VOLUME] = o.volume >= 0;
  setting_from_command_line[SET_SCREEN] = o.windowed || o.fullscreen;
  setting_from_command_line[SET_LANGUAGE] = !o.language.empty();
  load_settings();
  refresh_stage_marks();
}

// A profile opened behind the title (the browser's) wins over the copy the title was drawn from: where they
// differ, its settings are read again and what follows from them set again.
void settle_profile() {
  if (!store_settle()) return;
  reload_settings();
  refresh_stage_marks();
  set_language(pick_language(run_options.language, language_setting, device_languages()).c_str());
  setup_keyboard_layout();
  apply_sound_setting();
}

// --export: the profile's history written as files, and no window opened.
static int export_history(const RunOptions& o) {
  if (!store_open(o.profile)) {
    std::fprintf(stderr, "kentouki: --export: the profile cannot be opened\n");
    return 1;
  }
  std::string why;
  const bool written = write_export(o.export_dir, why);
  store_close();
  if (!written) {
    std::fprintf(stderr, "kentouki: --export: %s\n", printable_excerpt(why).c_str());
    return 1;
  }
  std::printf("kentouki: the profile's runs, waves and presses written to %s\n", printable_excerpt(o.export_dir).c_str());
  return 0;
}

// The player's word lists, read before the title lists them; false when --words or --stage own is refused.
static bool read_own_lists(const RunOptions& o) {
  if (o.classic) return true;
  const bool folder = !machine_typed(o) || !o.profile.empty();
  if (!find_own_word_lists(o.words_file, folder)) return false;
  if (o.start_stage == STAGE_OWN_WORDS && own_word_lists.empty()) {
    std::fprintf(stderr, "kentouki: --stage own: no word list of your own (put one in the words folder, or name one with --words)\n");
    return false;
  }
  return true;
}

int game_main(int argc, char** argv) {
  reset_all_game_state();
  if (int code = parse_command_line(argc, argv, run_options); code >= 0) return code;
  const RunOptions& o = run_options;
  sound_on = o.nosound ? 0 : 1;
  if (o.volume >= 0) sound_volume = static_cast<int>(o.volume);

  // Paths on the command line are the player's, from where the game was started.
  for (std::string* path :
       {&run_options.keys_file, &run_options.screenshot_dir, &run_options.dump_state, &run_options.profile,
        &run_options.words_file, &run_options.export_dir}) {
    std::error_code ec;
    if (!path->empty()) *path = std::filesystem::absolute(*path, ec).string();
  }
  std::string looked;
  if (!enter_data_folder(looked)) {
    std::fprintf(stderr, "kentouki: game data not found (no data/ folder in %s)\n", looked.c_str());
    return 1;
  }

  PlatformOptions po;
  po.headless = o.headless || o.check_data;
  po.seeded = o.seeded;
  po.seed = o.seed;
  po.render = !(o.no_draw && o.headless);
  po.decode_all = o.check_data;
  po.decode_at_load = o.classic;  // the classic game loads everything before its first frame
  platform_configure(po);
  platform_set_summary(summary_so_far);
  platform_set_state_dump(state_so_far);
  platform_set_run_count(store_run_count);
  platform_on_lost_display([] {
    record_quit();
    store_close();
  });

  if (!o.export_dir.empty()) return export_history(o);
  if (o.check_data) {
    if (platform_init() != PLATFORM_OK) return 1;
    int code = check_data_report([] { load_word_list(); });
    platform_end();
    return code;
  }
  if (!o.autoplay.empty() && o.seeded) autoplay_seed(o.seed);  // its wrong keys vary with the seed too
  if (!o.keys_file.empty()) {
    std::string error;
    if (!load_key_script(o.keys_file, error)) {
      std::fprintf(stderr, "kentouki: %s\n", error.c_str());
      return 2;
    }
  }

  if (!read_own_lists(o)) return 2;
  classic_screens = o.classic;
  strict_rule = o.strict;
  if (o.difficulty >= 0) difficulty_setting = o.difficulty;
  layout_setting = o.layout_qwerty ? LAYOUT_QWERTY : LAYOUT_AUTO;
  open_profile(o);
  // The classic game keeps no settings and is Japanese unless --lang says otherwise.
  set_language(o.classic ? pick_language(o.language, "", {}).c_str()
                         : pick_language(o.language, language_setting, device_languages()).c_str());

  set_window_icon(333);
  set_window_title(tr("鍵闘記"));
  choose_screen_mode(o);

  if (StartResult started = game_start(); started != START_OK) {
    game_end();
    return started == START_CLOSED ? 0 : 1;
  }
  if (scene != SCENE_START_QUESTION) enter_first_scene(o);  // else once it is answered
  // Where the host runs the frames (a browser), this returns at once and the run ends later.
  platform_run(run_limited_frame, finish_run);
  return run_exit_code;
}
