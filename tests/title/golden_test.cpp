// Golden screenshots of the title and the records screen (game_support/golden.h).
#include <string>

#include "game_support/golden.h"
#include "game_support/profile_seed.h"
#include "platform/platform.h"
#include "platform/control.h"
#include "platform/key_codes.h"
#include "progress/profile.h"
#include "shell/autoplay.h"
#include "title/title.h"
#include "shared/difficulty.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "title/records_pages.h"
#include "title/start_question.h"
#include "shared/stages.h"

using kt::frame;
using kt::Golden;
using kt::GoldenCase;

namespace {

void to_title() { frame(); }
// The seven items on the narrow scroll, as they always were.
void to_classic_title() {
  classic_screens = true;
  frame();
}

// The records screen on a profile of its own, at a page reached with the right key; the first page's
// profile has word-stage clears as well.
void to_records(int seeded_days, int page) {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  if (seeded_days) kt::seed_profile(seeded_days, 40);
  if (seeded_days && page == 0) kt::seed_word_runs();  // the word stages' rows filled in too
  store_pin_clock(kt::SEED_TODAY);
  scene = SCENE_RECORDS;
  frame();
  for (int p = 0; p < page; p++) {
    kt::tap(205);  // right
    kt::frames(2);
  }
  frame();
}
// The first page turned to hard with L: its own clears only, the seeded normal ones left to normal's page.
void to_records_bests_at_hard() {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  kt::seed_profile(30, 40);
  const struct {
    int stage, presses, misses;
    double seconds;
  } clears[] = {{1, 260, 10, 80}, {1, 240, 40, 70}, {2, 300, 12, 95}, {word_stage(1), 280, 14, 110}};
  for (const auto& c : clears) {
    StoreRun run;
    run.stage = c.stage;
    run.difficulty = DIFFICULTY_HARD;
    kt::store_clear(run, c.presses, c.misses, c.seconds, is_word_stage(c.stage) ? 40 : 0);
  }
  store_pin_clock(kt::SEED_TODAY);
  scene = SCENE_RECORDS;
  frame();
  kt::tap(KEY_L);
  kt::frames(2);
  frame();
}
// A daily goal set: today's practice on the title beside the menu, short of the goal and met; the
// streak's days marked on the records' first page.
void to_title_with_goal(int goal_minutes) {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  kt::seed_profile(1, 200);  // seven waves today: seven minutes of fighting
  daily_goal_minutes = goal_minutes;
  frame();
}
void to_title_short_of_the_goal() { to_title_with_goal(15); }
void to_title_with_the_goal_met() { to_title_with_goal(5); }
void to_records_streak_with_goal() {
  daily_goal_minutes = 5;
  to_records(30, 0);
}
// The own lists' page: a long name cut to the room the figures leave, and a short one.
void to_records_own_lists() {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  struct OwnRun {
    const char* list;
    int normal_mode, days_ago, presses, misses, words;
    double seconds;
  };
  const OwnRun runs[] = {{"いろはにほへとちりぬるをわか", 1, 2, 1000, 10, 150, 100},
                         {"いろはにほへとちりぬるをわか", 0, 1, 400, 60, 70, 120},
                         {"animals", 1, 0, 600, 20, 110, 90}};
  for (const OwnRun& o : runs) {
    store_pin_clock(kt::SEED_TODAY - 86400LL * o.days_ago);
    StoreRun run;
    run.stage = STAGE_OWN_WORDS;
    run.word_list = o.list;
    run.normal_mode = o.normal_mode;
    ASSERT_TRUE(kt::store_clear(run, o.presses, o.misses, o.seconds, o.words));
  }
  store_pin_clock(kt::SEED_TODAY);
  scene = SCENE_RECORDS;
  frame();
  for (int p = 0; p < 3; p++) {  // to the own lists' page
    kt::tap(205);  // right
    kt::frames(2);
  }
  frame();
}
void to_records_empty_chart() { to_records(0, 1); }
void to_records_empty_keys() { to_records(0, 2); }
void to_records_bests() { to_records(30, 0); }
void to_records_chart() { to_records(30, 1); }
void to_records_chart_week() { to_records(8, 1); }
void to_records_keys() { to_records(30, 2); }
void to_records_scores() { to_records(30, 4); }
// A beginner's stage 1, autoplayed into a fresh profile: its clear heads the scores page as the best.
void to_records_after_a_beginners_clear() {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  store_pin_clock(kt::SEED_TODAY);
  ASSERT_TRUE(autoplay_configure("1.5:0.85:human"));
  start_stage(1);
  for (int f = 0; f < 60 * 60 * 10 && scene != SCENE_TITLE; f++) frame();
  ASSERT_EQ(waves_won, 5) << "the beginner clears stage 1";
  autoplayer.on = false;
  scene = SCENE_RECORDS;
  frame();
  for (int p = 0; p < 4; p++) {  // to the scores page
    kt::tap(205);  // right
    kt::frames(2);
  }
  frame();
}

// The start-up question as a profile has it: a second row that keeps the answer.
void to_start_question() {
  begin_start_question(true);
  frame();
}

void to_settings() {
  scene = SCENE_SETTINGS;
  kt::frames(2);
}

// The daily test's page: a month with some days' results, some practice after them (one better), one
// day played only as practice of another day's test.
void to_records_daily() {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  store_pin_clock(kt::SEED_TODAY);
  const long today = store_today();
  struct Attempt {
    int days_ago;
    bool counted;
    int presses, struck;
    double seconds;
  };
  const Attempt attempts[] = {{0, true, 220, 212, 60},  {0, false, 260, 255, 58}, {1, true, 180, 160, 65},
                              {3, true, 240, 236, 55},  {3, false, 200, 170, 60}, {6, false, 150, 140, 70},
                              {12, true, 300, 297, 57}, {20, true, 120, 100, 75}, {29, true, 200, 196, 61}};
  for (const Attempt& a : attempts) {
    StoreRun r;
    r.stage = STAGE_DAILY;
    r.layout = "auto";
    r.daily_day = today - a.days_ago;
    r.daily_counted = a.counted;
    store_run_begin(r);
    StoreTally t;
    t.result = "won";
    t.wave = 1;
    t.fight_seconds = a.seconds;
    t.presses = a.presses;
    t.presses_struck = a.struck;
    t.misses = a.presses - a.struck;
    StoreTally run = t;
    run.result = "defeated";
    ASSERT_TRUE(store_run_wave(t, {}, run));
  }
  scene = SCENE_RECORDS;
  frame();
  for (int p = 0; p < RECORDS_PAGES - 1; p++) {  // the last page
    kt::tap(205);  // right
    kt::frames(2);
  }
  frame();
}

}  // namespace

TEST_P(Golden, FrameMatchesTheStoredPicture) { kt::expect_golden_frame(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Screens, Golden,
                         ::testing::Values(GoldenCase{"title", to_title, 1, 0},
                                           GoldenCase{"title_classic", to_classic_title, 1, 0},
                                           GoldenCase{"records_empty_chart", to_records_empty_chart, 3, 0},
                                           GoldenCase{"records_empty_keys", to_records_empty_keys, 3, 0},
                                           GoldenCase{"records_bests", to_records_bests, 3, 0},
                                           GoldenCase{"records_chart", to_records_chart, 3, 0},
                                           GoldenCase{"records_chart_week", to_records_chart_week, 3, 0},
                                           GoldenCase{"records_keys", to_records_keys, 3, 0},
                                           GoldenCase{"records_bests_en", to_records_bests, 3, 0, "en"},
                                           GoldenCase{"records_bests_hard", to_records_bests_at_hard, 3, 0},
                                           GoldenCase{"records_chart_en", to_records_chart, 3, 0, "en"},
                                           GoldenCase{"records_keys_en", to_records_keys, 3, 0, "en"},
                                           GoldenCase{"title_en", to_title, 1, 0, "en"},
                                           GoldenCase{"settings", to_settings, 4, 0},
                                           GoldenCase{"settings_en", to_settings, 4, 0, "en"},
                                           GoldenCase{"records_scores", to_records_scores, 3, 0},
                                           GoldenCase{"records_scores_en", to_records_scores, 3, 0, "en"},
                                           GoldenCase{"records_first_score", to_records_after_a_beginners_clear, 3, 0},
                                           GoldenCase{"records_daily", to_records_daily, 3, 0},
                                           GoldenCase{"records_daily_en", to_records_daily, 3, 0, "en"},
                                           GoldenCase{"records_own", to_records_own_lists, 3, 0},
                                           GoldenCase{"records_own_en", to_records_own_lists, 3, 0, "en"},
                                           GoldenCase{"title_goal", to_title_short_of_the_goal, 1, 0},
                                           GoldenCase{"title_goal_en", to_title_short_of_the_goal, 1, 0, "en"},
                                           GoldenCase{"title_goal_met", to_title_with_the_goal_met, 1, 0},
                                           GoldenCase{"records_streak_goal", to_records_streak_with_goal, 3, 0},
                                           GoldenCase{"records_streak_goal_en", to_records_streak_with_goal, 3, 0, "en"},
                                           GoldenCase{"start_question", to_start_question, SCENE_START_QUESTION, 0},
                                           GoldenCase{"start_question_en", to_start_question, SCENE_START_QUESTION, 0, "en"}),
                         kt::golden_name);
