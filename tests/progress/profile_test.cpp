// The profile store on real files: its schema and the step up from version 1, what a wave writes, the
// personal bests, and the hostile cases (garbage, a newer game's file, no place, a full disk, two
// writers at once). The database is read back with SQLite itself.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "progress/bests.h"
#include "progress/daily_goal.h"
#include "progress/ghost.h"
#include "progress/profile.h"
#include "progress/records_figures.h"
#include "progress/score.h"
#include "progress/settings_store.h"
#include "shared/settings.h"
#include "support/harness.h"
#include "support/sql_text.h"

namespace {

// The first schema of the profile, as the game that made version 1 wrote it.
const char* const version_1 =
    "CREATE TABLE runs(id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, stage INTEGER NOT NULL,"
    " normal_mode INTEGER NOT NULL, ring_mode INTEGER NOT NULL, strict INTEGER NOT NULL, layout TEXT NOT NULL,"
    " result TEXT NOT NULL, waves_won INTEGER NOT NULL, fight_seconds REAL NOT NULL, presses INTEGER NOT NULL,"
    " strikes INTEGER NOT NULL, misses INTEGER NOT NULL);"
    "CREATE TABLE waves(run_id INTEGER NOT NULL REFERENCES runs(id), wave INTEGER NOT NULL, result TEXT NOT NULL,"
    " fight_seconds REAL NOT NULL, presses INTEGER NOT NULL, strikes INTEGER NOT NULL, misses INTEGER NOT NULL,"
    " PRIMARY KEY(run_id, wave));"
    "CREATE TABLE presses(run_id INTEGER NOT NULL REFERENCES runs(id), wave INTEGER NOT NULL,"
    " t_ms INTEGER NOT NULL, pressed TEXT NOT NULL, asked TEXT NOT NULL, struck INTEGER NOT NULL, ms INTEGER);"
    "CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "INSERT INTO runs VALUES(1, '2025-01-02T03:04:05Z', 2, 1, 0, 0, 'auto', 'cleared', 5, 120.5, 400, 380, 20);"
    "INSERT INTO settings VALUES('mode', 'practice');"
    "PRAGMA user_version = 1;";

// Every statement may write: the tests make older profiles by hand.
std::string sql(const std::string& path, const std::string& query) { return sql_text(path, query, true); }

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> broken_copies(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos) out.push_back(e.path().string());
  return out;
}

StoreTally tally(const char* result, int wave, int presses, int misses, double seconds) {
  StoreTally t;
  t.result = result;
  t.wave = wave;
  t.presses = presses;
  t.misses = misses;
  t.presses_struck = presses - misses;
  t.enemies_struck = presses - misses;
  t.fight_seconds = seconds;
  return t;
}

// A run of the given stage fought to its end in one wave's write (enough for the bests).
void whole_run(int stage, int normal, const char* result, int presses, int misses, double seconds, int words = 0,
               const std::string& word_list = "") {
  StoreRun r;
  r.stage = stage;
  r.normal_mode = normal;
  r.word_list = word_list;
  r.layout = "auto";
  store_run_begin(r);
  StoreTally run = tally(result, std::string(result) == "cleared" ? 5 : 4, presses, misses, seconds);
  run.words = words;
  store_run_wave(tally(std::string(result) == "cleared" ? "won" : "defeated", 5, presses, misses, seconds), {}, run);
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = kt::make_temp_dir(); path = dir + "/profile.sqlite3"; }
  void TearDown() override { store_close(); }
  std::string dir, path;
};

TEST_F(StoreTest, ANewProfileHasTheSchemaWalAndKeepsSettings) {
  ASSERT_TRUE(store_open(path));
  EXPECT_TRUE(store_active());
  EXPECT_EQ(store_notice(), "");
  EXPECT_EQ(store_setting("mode", "normal"), "normal") << "unset: the fallback";
  store_put_setting("mode", "practice");
  store_put_setting("mode", "normal'); DROP TABLE runs; --");
  EXPECT_EQ(store_setting("mode", ""), "normal'); DROP TABLE runs; --") << "values are bound, never spliced";
  EXPECT_EQ(store_run_count(), 0);
  store_close();
  EXPECT_EQ(sql(path, "PRAGMA user_version; PRAGMA journal_mode;"), "8\nwal\n");
  EXPECT_EQ(sql(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            "daily_runs\npresses\nrun_marks\nruns\nsettings\nwaves\n");
  EXPECT_EQ(store_setting("mode", "closed"), "closed");
}

TEST_F(StoreTest, AVersion1ProfileIsBroughtUpToDateWithItsDataKept) {
  ASSERT_EQ(sql(path, version_1), "");
  ASSERT_TRUE(store_open(path));
  EXPECT_EQ(store_setting("mode", ""), "practice");
  EXPECT_EQ(store_run_count(), 1);
  const StoreBest b = store_best(2, 1);
  EXPECT_EQ(b.clears, 1);
  EXPECT_DOUBLE_EQ(b.fastest_clear, 120.5);
  EXPECT_DOUBLE_EQ(b.best_speed, 380 / 120.5);
  EXPECT_NEAR(b.best_score, run_score(400, 380, 120.5), 1e-9) << "an older run scored as the game scores";
  whole_run(2, 1, "cleared", 100, 0, 50);
  store_close();
  EXPECT_EQ(sql(path, "PRAGMA user_version"), "8\n");
  EXPECT_EQ(sql(path, "SELECT id, hits, game_version <> '', first_wave, word_list = '', difficulty FROM runs ORDER BY id"),
            "1|0|0|1|1|1\n2|100|1|1|1|1\n");
  EXPECT_EQ(sql(path, "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
            "daily_runs_by_day\npresses_by_wave\nrun_marks_by_run\nruns_by_stage\nruns_by_start\n");
  // A best without marks (as every best stored before runs kept them) has no ghost to follow.
  ASSERT_TRUE(store_open(path));
  EXPECT_EQ(store_ghost_run(2, 1, -1).run_id, 1) << "the best by score";
  ghost_begin(2, 1, -1, "", DIFFICULTY_NORMAL);
  EXPECT_FALSE(ghost.on);
  EXPECT_EQ(store_best(2, 1, "", DIFFICULTY_HARD).clears, 0) << "a run before levels played normal";
  EXPECT_EQ(store_best(2, 1, "", LEVEL_ANY).clears, 2);
  store_close();
}

// The recent presses: only runs begun within the days asked for, only presses with a letter asked,
// found through the index on the runs' start.
TEST_F(StoreTest, RecentPressesComeFromTheRecentRunsThroughAnIndex) {
  ASSERT_TRUE(store_open(path));
  StoreRun r;
  r.stage = 4;
  r.layout = "auto";
  store_run_begin(r);
  ASSERT_TRUE(store_run_wave(tally("won", 1, 3, 1, 2), {{0, 'Q', 'Q', true, 300, ""}, {10, 'W', 'Q', false, 40, ""}, {20, 'E', 0, false, -1, ""}},
                             tally("left", 1, 3, 1, 2)));
  store_run_begin(r);
  ASSERT_TRUE(store_run_wave(tally("won", 1, 1, 0, 2), {{0, 'A', 'A', true, -1, ""}}, tally("left", 1, 1, 0, 2)));
  store_close();
  // The first run began 20 days ago, the second 2 days ago.
  ASSERT_EQ(sql(path, "UPDATE runs SET started_at = strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-20 days') WHERE id = 1;"
                      "UPDATE runs SET started_at = strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-2 days') WHERE id = 2;"),
            "");
  ASSERT_TRUE(store_open(path));
  std::vector<StoreRecentPress> recent = store_recent_presses(STORE_RECENT_DAYS);
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].run_id, 2);
  EXPECT_EQ(recent[0].asked, 'A');
  EXPECT_TRUE(recent[0].struck);
  EXPECT_EQ(recent[0].ms, -1);
  EXPECT_NEAR(recent[0].age_days, 2, 0.01);
  const StorePace pace = store_recent_pace(STORE_RECENT_DAYS);
  EXPECT_EQ(pace.waves, 1);
  EXPECT_EQ(pace.presses_struck, 1);
  EXPECT_EQ(pace.presses, 1);
  EXPECT_DOUBLE_EQ(pace.fight_seconds, 2);
  EXPECT_EQ(store_recent_pace(30).waves, 2);
  recent = store_recent_presses(30);
  ASSERT_EQ(recent.size(), 3u) << "the press with nothing asked is left out";
  EXPECT_EQ(recent[1].pressed, 'W');
  EXPECT_EQ(recent[1].asked, 'Q');
  EXPECT_FALSE(recent[1].struck);
  EXPECT_EQ(recent[1].ms, 40);
  // The plans of the store's own queries: the runs by their start, their presses by rowid, none read whole.
  std::string plans;
  for (const std::string& p : store_query_plans()) plans += p + "\n";
  EXPECT_NE(plans.find("SEARCH runs USING INDEX runs_by_start (started_at>?)"), std::string::npos) << plans;
  EXPECT_NE(plans.find("presses USING INTEGER PRIMARY KEY (rowid>?)"), std::string::npos) << plans;
  EXPECT_EQ(plans.find("SCAN presses"), std::string::npos) << plans;
}

// Runs begun at 16:00 UTC on 2026-03-20 and 23:30 on the 19th: the day each belongs to is the
// player's own, and a day's practice time adds up its runs.
TEST_F(StoreTest, DaysAreThePlayersLocalCalendarDays) {
  const char* const old_tz = std::getenv("TZ");
  const std::string saved = old_tz ? old_tz : "";
  struct Case {
    const char* tz;
    std::vector<long> play_days;  // newest first
    long today;
    double today_seconds;
  };
  const long mar20 = 20532;
  const Case cases[] = {
      {"UTC", {mar20, mar20 - 1}, mar20, 30},
      {"Asia/Tokyo", {mar20 + 1, mar20}, mar20 + 1, 30},  // UTC+9: the 21st, and the 20th
      {"America/New_York", {mar20, mar20 - 1}, mar20, 30},  // UTC-4: 12:00 on the 20th, 19:30 on the 19th
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    setenv("TZ", c.tz, 1);
    tzset();
    std::filesystem::remove(path);
    ASSERT_TRUE(store_open(path));
    store_pin_clock(1774008000 - 12 * 3600 - 1800);  // 2026-03-19T23:30:00Z
    whole_run(1, 1, "cleared", 100, 0, 60);
    store_pin_clock(1774008000 + 4 * 3600);  // 2026-03-20T16:00:00Z
    whole_run(2, 0, "defeated", 50, 5, 30);
    EXPECT_EQ(store_play_days(), c.play_days);
    EXPECT_EQ(store_today(), c.today);
    EXPECT_DOUBLE_EQ(store_day_seconds(c.today), c.today_seconds);
    EXPECT_EQ(store_best(2, 0).last_played_day, c.today);
    EXPECT_EQ(store_best(1, 1).last_played_day, c.play_days[1]);
    EXPECT_EQ(store_best(3, 1).last_played_day, -1);
    store_close();
  }
  if (old_tz) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  store_pin_clock(0);
}

// A day's practice adds up the fight time of every run begun that day, whatever its stage, by the player's
// own calendar as the streak counts it (UTC+9 here: 15:00 UTC begins a day). The streak's days are
// judged by the goal as it is set now, met at its minutes and not a second short.
TEST_F(StoreTest, PracticeAddsUpByLocalDayAndTheStreaksDaysMeetTheGoalOrNot) {
  const char* const old_tz = std::getenv("TZ");
  const std::string saved = old_tz ? old_tz : "";
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  ASSERT_TRUE(store_open(path));
  const long long jst_mar21 = 1774008000 + 3 * 3600;  // 2026-03-21T00:00 in Tokyo
  const long mar21 = 20533;
  struct Run {
    long long at;
    int stage;
    const char* result;
    double seconds;
  };
  const Run runs[] = {
      {jst_mar21 - 3 * 86400 + 3600, 1, "cleared", 100},    // the 18th; the 19th missed
      {jst_mar21 - 1, 2, "defeated", 199},                   // the 20th, a second before midnight
      {jst_mar21 - 1800, STAGE_DAILY, "defeated", 1},        // the 20th: 200 s
      {jst_mar21, STAGE_TRAINING, "cleared", 240},           // the 21st from its first second
      {jst_mar21 + 5 * 3600, word_stage(1), "defeated", 60}, // the 21st: 300 s
  };
  for (const Run& r : runs) {
    store_pin_clock(r.at);
    whole_run(r.stage, 1, r.result, 100, 5, r.seconds);
  }
  const std::vector<StorePracticeDay> days = store_practice_days(mar21 - 3);
  ASSERT_EQ(days.size(), 3u);
  const long want_days[] = {mar21, mar21 - 1, mar21 - 3};
  const double want_seconds[] = {300, 200, 100};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(days[i].day, want_days[i]);
    EXPECT_DOUBLE_EQ(days[i].seconds, want_seconds[i]);
  }
  EXPECT_EQ(store_practice_days(mar21 - 1).size(), 2u) << "from the first day asked";
  store_pin_clock(jst_mar21 + 12 * 3600);
  EXPECT_DOUBLE_EQ(store_day_seconds(store_today()), 300) << "the title's figure is the same day's";

  struct Case {
    long today;
    int goal, most;
    std::vector<StreakDay> marks;  // newest first
  };
  const Case cases[] = {
      {mar21, 5, 14, {{mar21, true, true}, {mar21 - 1, true, false}, {mar21 - 2, false, false}, {mar21 - 3, true, false}}},
      {mar21, 3, 14, {{mar21, true, true}, {mar21 - 1, true, true}, {mar21 - 2, false, false}, {mar21 - 3, true, false}}},
      {mar21, 0, 14, {{mar21, true, false}, {mar21 - 1, true, false}, {mar21 - 2, false, false}, {mar21 - 3, true, false}}},
      {mar21, 5, 2, {{mar21, true, true}, {mar21 - 1, true, false}}},
      // Today without play yet: the streak and its marks end yesterday.
      {mar21 + 1, 5, 14, {{mar21, true, true}, {mar21 - 1, true, false}, {mar21 - 2, false, false}, {mar21 - 3, true, false}}},
      // Yesterday missed, forgiven while the 19th is too near to be: the streak holds the two days before it.
      {mar21 + 2, 5, 14, {{mar21 + 1, false, false}, {mar21, true, true}, {mar21 - 1, true, false}}},
      {mar21 + 3, 5, 14, {}},  // two days missed: no streak
  };
  std::vector<long> play_days;
  for (const StorePracticeDay& d : days) play_days.push_back(d.day);
  for (const Case& c : cases) {
    SCOPED_TRACE("today +" + std::to_string(c.today - mar21) + ", goal " + std::to_string(c.goal));
    int forgiven = 0;
    const int streak = day_streak(play_days, c.today, &forgiven);
    const std::vector<StreakDay> marks = streak_goal_days(days, c.today, streak, forgiven, c.goal, c.most);
    ASSERT_EQ(marks.size(), c.marks.size());
    for (size_t i = 0; i < marks.size(); i++) {
      EXPECT_EQ(marks[i].day, c.marks[i].day) << i;
      EXPECT_EQ(marks[i].played, c.marks[i].played) << i;
      EXPECT_EQ(marks[i].met, c.marks[i].met) << i;
    }
  }
  EXPECT_TRUE(goal_met(300, 5));
  EXPECT_FALSE(goal_met(299.9, 5));
  EXPECT_FALSE(goal_met(86400, 0)) << "no goal is never met";
  store_close();
  if (old_tz) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  store_pin_clock(0);
}

// The daily goal is kept as its minutes or "off", and a value SETTINGS never offers is left unread.
TEST_F(StoreTest, TheDailyGoalIsKeptAsItsMinutesOrOff) {
  ASSERT_TRUE(store_open(path));
  daily_goal_minutes = 30;
  remember_setting(SET_DAILY_GOAL);
  EXPECT_EQ(store_setting("daily_goal", ""), "30");
  daily_goal_minutes = 0;
  load_settings();
  EXPECT_EQ(daily_goal_minutes, 30) << "read back";
  daily_goal_minutes = 0;
  remember_setting(SET_DAILY_GOAL);
  EXPECT_EQ(store_setting("daily_goal", ""), "off");
  daily_goal_minutes = 45;
  load_settings();
  EXPECT_EQ(daily_goal_minutes, 0) << "off read back";
  for (const char* bad : {"7", "030", "-5", "60 ", "on", ""}) {
    SCOPED_TRACE(bad);
    store_put_setting("daily_goal", bad);
    daily_goal_minutes = 15;
    load_settings();
    EXPECT_EQ(daily_goal_minutes, 15);
  }
  daily_goal_minutes = 0;
  reset_settings_store_state();
}

// The chart's figures: each finished wave with a letter pressed, of the latest days that had one.
TEST_F(StoreTest, WaveFiguresComeFromTheLatestDaysWithFinishedWaves) {
  setenv("TZ", "UTC", 1);
  tzset();
  ASSERT_TRUE(store_open(path));
  StoreRun r;
  r.stage = 1;
  r.layout = "auto";
  const long long day = 86400, noon = 1774008000;
  struct Wave {
    int days_ago;
    const char* result;
    int presses, misses;
    double seconds;
  };
  const Wave waves[] = {
      {5, "won", 10, 0, 5},       // the oldest day: dropped with days = 2
      {3, "won", 20, 2, 9},       // 18 strikes in 9 s
      {3, "defeated", 10, 5, 5},  // 5 in 5 s, half missed
      {3, "left", 30, 0, 3},      // left: no figure
      {1, "won", 0, 0, 4},        // no letter pressed: no figure
      {0, "won", 12, 0, 4},
  };
  for (const Wave& w : waves) {
    store_pin_clock(noon - day * w.days_ago);
    store_run_begin(r);
    store_run_wave(tally(w.result, 1, w.presses, w.misses, w.seconds), {}, tally("left", 1, w.presses, w.misses, w.seconds));
  }
  const std::vector<StoreWaveFigures> figures = store_wave_figures(2);
  ASSERT_EQ(figures.size(), 3u);
  const long today = 20532;
  EXPECT_EQ(figures[0].day, today - 3);
  EXPECT_DOUBLE_EQ(figures[0].speed, 2);
  EXPECT_DOUBLE_EQ(figures[0].accuracy, 0.9);
  EXPECT_EQ(figures[1].day, today - 3);
  EXPECT_DOUBLE_EQ(figures[1].accuracy, 0.5);
  EXPECT_EQ(figures[2].day, today);
  EXPECT_DOUBLE_EQ(figures[2].speed, 3);
  EXPECT_EQ(store_wave_figures(30).size(), 4u);
  EXPECT_TRUE(store_wave_figures(0).empty());
  unsetenv("TZ");
  tzset();
}

TEST_F(StoreTest, EachWaveWritesTheWaveItsPressesAndTheRunsTotals) {
  ASSERT_TRUE(store_open(path));
  StoreRun r;
  r.stage = 3;
  r.normal_mode = 0;
  r.ring_mode = 0;
  r.strict = 1;
  r.layout = "qwerty";
  store_run_begin(r);
  // A word stage's presses carry the kana they were meant for.
  const std::vector<StorePress> wave1 = {{0, 'Z', 'Z', true, 500, "ず"}, {100, 'X', 'C', false, 100, "ち"},
                                         {150, 'Q', 0, false, -1, ""}};
  StoreTally words_wave = tally("won", 1, 3, 2, 2.5), words_run = tally("left", 1, 3, 2, 2.5);
  words_wave.words = words_run.words = 2;
  ASSERT_TRUE(store_run_wave(words_wave, wave1, words_run));
  EXPECT_EQ(sql(path, "SELECT w.words, r.words FROM waves w JOIN runs r ON r.id = w.run_id"), "2|2\n");
  EXPECT_EQ(sql(path, "SELECT pressed, kana FROM presses ORDER BY t_ms"), "Z|ず\nX|ち\nQ|\n");
  EXPECT_EQ(sql(path, "SELECT result, waves_won, presses FROM runs"), "left|1|3\n") << "a run under way reads as left";
  ASSERT_TRUE(store_run_wave(tally("defeated", 2, 1, 0, 1), {{16, 'V', 'V', true, 16, ""}}, tally("defeated", 1, 4, 2, 3.5)));
  EXPECT_FALSE(store_run_wave(tally("won", 3, 0, 0, 0), {}, tally("left", 2, 4, 2, 3.5))) << "the run has ended";
  store_close();
  EXPECT_EQ(sql(path, "SELECT stage, normal_mode, ring_mode, strict, layout, result, waves_won, fight_seconds,"
                      " presses, strikes, misses, started_at LIKE '____-__-__T__:__:__Z', first_wave FROM runs"),
            "3|0|0|1|qwerty|defeated|1|3.5|4|2|2|1|1\n");
  EXPECT_EQ(sql(path, "SELECT wave, result, presses, strikes, misses FROM waves ORDER BY wave"),
            "1|won|3|1|2\n2|defeated|1|1|0\n");
  EXPECT_EQ(sql(path, "SELECT wave, t_ms, pressed, asked, struck, ms FROM presses ORDER BY wave, t_ms"),
            "1|0|Z|Z|1|500\n1|100|X|C|0|100\n1|150|Q||0|NULL\n2|16|V|V|1|16\n");
}

// Best speed and words per minute: only clears at 90 % accuracy or better; fastest clear and the count
// from every clear.
TEST_F(StoreTest, PersonalBestsComeFromClearsAndMashingSetsNoSpeedRecord) {
  ASSERT_TRUE(store_open(path));
  whole_run(1, 1, "cleared", 200, 10, 100);   // 1.9 a second at 95 %
  whole_run(1, 1, "cleared", 600, 300, 60);   // 5.0 a second at 50 %: mashing
  whole_run(1, 1, "defeated", 900, 0, 30);    // not a clear
  whole_run(1, 0, "cleared", 100, 0, 200);    // practice is another table row
  const StoreBest normal = store_best(1, 1);
  EXPECT_EQ(normal.clears, 2);
  EXPECT_DOUBLE_EQ(normal.best_speed, 1.9);
  EXPECT_DOUBLE_EQ(normal.fastest_clear, 60);
  EXPECT_EQ(store_best(1, 0).clears, 1);
  const StoreBest none = store_best(2, 1);
  EXPECT_EQ(none.clears, 0);
  EXPECT_EQ(none.best_speed, -1);
  EXPECT_EQ(none.fastest_clear, -1);
  EXPECT_EQ(normal.best_words_per_minute, -1) << "no words in a letter stage";

  const int words1 = 6;  // the first word stage, as the profile keeps it
  whole_run(words1, 1, "cleared", 200, 10, 100, 50);   // 30 words a minute at 95 %
  whole_run(words1, 1, "cleared", 200, 100, 40, 80);   // 120 a minute at 50 %: mashing
  whole_run(words1, 1, "defeated", 300, 0, 30, 90);    // not a clear
  whole_run(words1, 0, "cleared", 100, 0, 20, 40);     // practice: 120 a minute, its own row
  EXPECT_DOUBLE_EQ(store_best(words1, 1).best_words_per_minute, 30);
  EXPECT_DOUBLE_EQ(store_best(words1, 0).best_words_per_minute, 120);
  EXPECT_EQ(store_best(words1 + 1, 1).best_words_per_minute, -1);

  // The player's own lists share one stage number, each list with its own bests.
  const int own = 10;
  whole_run(own, 1, "cleared", 200, 0, 100, 20, "animals");
  whole_run(own, 1, "cleared", 200, 0, 50, 20, "fruit");
  whole_run(own, 1, "cleared", 200, 0, 80, 20, "fruit");
  EXPECT_EQ(store_best(own, 1, "animals").clears, 1);
  EXPECT_DOUBLE_EQ(store_best(own, 1, "animals").fastest_clear, 100);
  EXPECT_EQ(store_best(own, 1, "fruit").clears, 2);
  EXPECT_DOUBLE_EQ(store_best(own, 1, "fruit").fastest_clear, 50);
  EXPECT_EQ(store_best(own, 1).clears, 0) << "the game's stages have no list";
  EXPECT_EQ(store_best(words1, 1, "fruit").clears, 0);
}

// Each level keeps its own bests, best runs and ghost; the title's stars count a clear at any level.
TEST_F(StoreTest, BestsBestRunsAndTheGhostAreEachLevels) {
  ASSERT_TRUE(store_open(path));
  // A run at a level ending in one wave's write, with a mark for one enemy beaten and one for the wave.
  auto run_at = [](int stage, int level, const char* result, int presses, int misses, double seconds,
                   const std::string& word_list = "") {
    StoreRun r;
    r.stage = stage;
    r.normal_mode = 1;
    r.difficulty = level;
    r.word_list = word_list;
    r.layout = "auto";
    store_run_begin(r);
    const bool cleared = std::string(result) == "cleared";
    const std::vector<StoreMark> marks = {{(long)(seconds * 100), MARK_FALL}, {(long)(seconds * 1000), MARK_WAVE_END}};
    store_run_wave(tally(cleared ? "won" : "defeated", 5, presses, misses, seconds), {},
                   tally(result, cleared ? 5 : 4, presses, misses, seconds), marks);
  };
  run_at(1, DIFFICULTY_NORMAL, "cleared", 200, 10, 100);  // run 1: 1.9 a second at 95 %
  run_at(1, DIFFICULTY_HARD, "cleared", 300, 0, 60);      // run 2: 5.0 a second, the higher score
  run_at(1, DIFFICULTY_HARD, "cleared", 100, 0, 80);      // run 3
  run_at(1, DIFFICULTY_HARD, "defeated", 900, 0, 30);
  run_at(2, DIFFICULTY_MASTER, "cleared", 100, 0, 50);    // run 5: stage 2 cleared at master only
  run_at(10, DIFFICULTY_EASY, "cleared", 100, 0, 40, "fruit");
  struct Case {
    int stage, level;
    int clears;
    double speed;
    size_t top_runs;
    long long ghost;
  };
  const Case cases[] = {
      {1, DIFFICULTY_NORMAL, 1, 1.9, 1, 1},
      {1, DIFFICULTY_HARD, 2, 5.0, 2, 2},
      {1, DIFFICULTY_EASY, 0, -1, 0, 0},
      {1, DIFFICULTY_MASTER, 0, -1, 0, 0},
      {2, DIFFICULTY_NORMAL, 0, -1, 0, 0},
      {2, DIFFICULTY_MASTER, 1, 2.0, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " at " + difficulty_code(c.level));
    const StoreBest b = store_best(c.stage, 1, "", c.level);
    EXPECT_EQ(b.clears, c.clears);
    EXPECT_DOUBLE_EQ(b.best_speed, c.speed);
    const std::vector<TopRun> top = store_top_runs(c.stage, 1, c.level);
    ASSERT_EQ(top.size(), c.top_runs);
    if (!top.empty()) {
      EXPECT_DOUBLE_EQ(top[0].score, b.best_score) << "the first of the best runs is the best";
    }
    EXPECT_EQ(store_ghost_run(c.stage, 1, -1, "", c.level).run_id, c.ghost);
  }
  EXPECT_EQ(store_best(1, 1, "", LEVEL_ANY).clears, 3);
  EXPECT_TRUE(store_cleared(2, 1)) << "a star for a clear at any level";
  EXPECT_FALSE(store_cleared(3, 1));
  EXPECT_EQ(store_best(10, 1, "fruit", DIFFICULTY_EASY).clears, 1);
  EXPECT_EQ(store_best(10, 1, "fruit", DIFFICULTY_NORMAL).clears, 0);
  // The ghost follows the hard best's own marks, not the normal one's.
  ghost_shown = true;
  ghost_begin(1, 1, -1, "", DIFFICULTY_HARD);
  ASSERT_TRUE(ghost.on);
  EXPECT_EQ(ghost.run_id, 2);
  ASSERT_EQ(ghost.falls.size(), 1u);
  EXPECT_EQ(ghost.falls[0], 6000);
  ghost_begin(1, 1, -1, "", DIFFICULTY_EASY);
  EXPECT_FALSE(ghost.on);
}

// Hand-edited rows: impossible figures (a fight of 1e-300 s, 2^63 - 1 ms, text where a number goes,
// NULL) count as unknown; a real clear beside them stays the best, and no sum leaves its range.
TEST_F(StoreTest, ImpossibleStoredFiguresCountAsUnknown) {
  ASSERT_TRUE(store_open(path));
  whole_run(1, 1, "cleared", 200, 10, 100);
  store_close();
  const std::string runs = "INSERT INTO runs(started_at, stage, normal_mode, ring_mode, strict, layout, result,"
                           " waves_won, fight_seconds, presses, strikes, misses) VALUES";
  sql(path, runs + "(strftime('%Y-%m-%dT%H:%M:%SZ','now'), 1, 1, 1, 0, 'auto', 'cleared', 5, 1e-300, 100, 100, 0),"
                   "(strftime('%Y-%m-%dT%H:%M:%SZ','now'), 1, 1, 1, 0, 'auto', 'cleared', 5, 'soon', 'many', 90, 0),"
                   "(strftime('%Y-%m-%dT%H:%M:%SZ','now'), 1, 1, 1, 0, 'auto', 'cleared', 5, 1e300, 9e18, 9e18, 0),"
                   "('garbage', 1, 1, 1, 0, 'auto', 'cleared', 5, -5, -1, 1, 0);"
                   "INSERT INTO waves(run_id, wave, result, fight_seconds, presses, strikes, misses)"
                   " SELECT id, 1, 'won', fight_seconds, presses, strikes, 0 FROM runs WHERE id > 1;"
                   "INSERT INTO presses(run_id, wave, t_ms, pressed, asked, struck, ms) VALUES"
                   "(2, 1, 0, 'A', 'A', 1, 9223372036854775807), (3, 1, 0, 'B', 'B', 1, 'slow'), (4, 1, 0, 'C', 'C', 1, 250);");
  ASSERT_TRUE(store_open(path));
  const StoreBest b = store_best(1, 1);
  EXPECT_EQ(b.clears, 1);
  EXPECT_DOUBLE_EQ(b.fastest_clear, 100);
  EXPECT_DOUBLE_EQ(b.best_speed, 1.9);
  const double today = store_day_seconds(store_today());
  EXPECT_DOUBLE_EQ(today, 100);
  const StorePace pace = store_recent_pace(STORE_RECENT_DAYS);
  EXPECT_EQ(pace.presses, 200);
  EXPECT_DOUBLE_EQ(pace.fight_seconds, 100);
  long unknown = 0, known = 0;
  for (const StoreRecentPress& p : store_recent_presses(STORE_RECENT_DAYS)) (p.ms < 0 ? unknown : known)++;
  EXPECT_EQ(unknown, 2);
  EXPECT_EQ(known, 1);
  for (const StoreWaveFigures& w : store_wave_figures(30)) {
    EXPECT_LE(w.speed, 100);
    EXPECT_LE(w.accuracy, 1);
  }
  for (long day : store_play_days()) EXPECT_GT(day, 0);
}

// A file that is no database, or a damaged one, goes aside whole and a new profile begins.
TEST_F(StoreTest, GarbageOrDamageIsMovedAsideAndANewProfileBegins) {
  std::string damaged;
  {
    ASSERT_TRUE(store_open(path));
    whole_run(1, 1, "cleared", 50, 0, 20);
    store_close();
    damaged = read_all(path);
    for (size_t at = 4096; at < damaged.size(); at += 7) damaged[at] = '\x5a';  // every page past the first
  }
  const std::string garbage = "this is not a database, it is a shopping list\n" + std::string(5000, '\x01');
  for (const std::string& content : {garbage, damaged}) {
    SCOPED_TRACE(content == garbage ? "garbage" : "damaged pages");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    kt::write_file(path, content);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store_open(path));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(store_notice(), "");
    EXPECT_EQ(store_run_count(), 0);
    const auto copies = broken_copies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(read_all(copies[0]), content);
    store_close();
    EXPECT_EQ(sql(path, "PRAGMA integrity_check"), "ok\n");
  }
}

// A newer game's profile, a folder in its place, a place that cannot be made: nothing is touched or
// stored, the player is told, and the game goes on.
TEST_F(StoreTest, ProfilesThatCannotBeUsedAreLeftAloneAndSaidSo) {
  ASSERT_EQ(sql(path, "CREATE TABLE runs(id INTEGER); PRAGMA user_version = 99;"), "");
  const std::string newer = read_all(path);
  kt::write_file(dir + "/plain_file", "x");
  std::filesystem::create_directories(dir + "/a_folder.sqlite3");
  for (const std::string& p : {path, dir + "/a_folder.sqlite3", dir + "/plain_file/profile.sqlite3"}) {
    SCOPED_TRACE(p);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store_open(p));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(p), std::string::npos) << err;
    EXPECT_FALSE(store_active());
    EXPECT_NE(store_notice(), "");
    EXPECT_EQ(store_setting("mode", "fallback"), "fallback");
    store_put_setting("mode", "practice");
    StoreRun r;
    store_run_begin(r);
    EXPECT_FALSE(store_run_wave(tally("won", 1, 1, 0, 1), {}, tally("left", 1, 1, 0, 1)));
    EXPECT_EQ(store_run_count(), -1);
  }
  EXPECT_EQ(read_all(path), newer);
  EXPECT_TRUE(broken_copies(dir).empty());
}

int exit_code(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool beside(const std::string& path, const char* suffix) { return std::filesystem::exists(path + suffix); }

// Other programs' SQLite files: another application id, a table of the same name as ours, ours beside
// theirs, a WAL file, a negative user_version. Each is refused in one line naming it, and not one byte
// of it changes, nor is anything made beside it.
TEST_F(StoreTest, AnotherProgramsDatabaseIsLeftByteForByte) {
  const char* const cases[] = {
      "PRAGMA application_id = 1234; CREATE TABLE notes(x); INSERT INTO notes VALUES(1);",
      "CREATE TABLE runs(id INTEGER PRIMARY KEY, what TEXT); INSERT INTO runs VALUES(1, 'x');",
      "PRAGMA journal_mode = WAL; CREATE TABLE runs(a); CREATE TABLE bookmarks(url TEXT); PRAGMA user_version = 2;",
      "CREATE TABLE runs(id INTEGER); PRAGMA user_version = -1;",
  };
  for (const char* make : cases) {
    SCOPED_TRACE(make);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sql(path, make);
    const std::string before = read_all(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store_open(path));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(err.find("not an error"), std::string::npos) << err;
    EXPECT_FALSE(store_active());
    EXPECT_NE(store_notice(), "");
    store_close();
    EXPECT_EQ(read_all(path), before);
    EXPECT_FALSE(beside(path, "-wal"));
    EXPECT_FALSE(beside(path, "-shm"));
    EXPECT_TRUE(broken_copies(dir).empty());
  }
}

// An empty file is a new profile; ours, new or older, carries the game's application id.
TEST_F(StoreTest, AnEmptyFileIsANewProfileAndOursIsStamped) {
  kt::write_file(path, "");
  ASSERT_TRUE(store_open(path));
  store_close();
  const std::string stamped = std::to_string(PROFILE_APPLICATION_ID) + "\n8\n";
  EXPECT_EQ(sql(path, "PRAGMA application_id; PRAGMA user_version"), stamped);
  std::filesystem::remove(path);
  ASSERT_EQ(sql(path, version_1), "");
  ASSERT_TRUE(store_open(path));
  store_close();
  EXPECT_EQ(sql(path, "PRAGMA application_id; PRAGMA user_version"), stamped);
}

// A profile the player cannot write (another user's, readable): said at opening, nothing made beside it.
TEST_F(StoreTest, AnUnwritableProfileIsSaidAtOpeningAndNothingIsMadeBesideIt) {
  ASSERT_TRUE(store_open(path));
  store_close();
  const std::string before = read_all(path);
  chmod(dir.c_str(), 0755);
  chmod(path.c_str(), 0644);
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(2);  // root writes anything: be another user
    if (geteuid() != 0) chmod(path.c_str(), 0444);
    testing::internal::CaptureStderr();
    const bool opened = store_open(path);
    const std::string err = testing::internal::GetCapturedStderr();
    _exit(opened || store_notice().empty() || err.find("cannot be written") == std::string::npos ? 1 : 0);
  }
  EXPECT_EQ(exit_code(pid), 0);
  EXPECT_EQ(read_all(path), before);
  EXPECT_FALSE(beside(path, "-wal"));
  EXPECT_FALSE(beside(path, "-shm"));
}

// One damaged page of the runs: the profile goes aside whole, and every run still readable is in the
// new one, its waves and presses too; the player is told how many.
TEST_F(StoreTest, ADamagedPageKeepsTheReadableRuns) {
  ASSERT_TRUE(store_open(path));
  store_close();
  sql(path,
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
      " INSERT INTO runs(id, started_at, stage, normal_mode, ring_mode, strict, layout, result, waves_won,"
      " fight_seconds, presses, strikes, misses) SELECT i, '2027-01-01T10:00:00Z', 1, 1, 1, 0, 'auto', 'cleared', 5,"
      " 60.5, 10, 9, 1 FROM n;"
      "INSERT INTO waves(run_id, wave, result, fight_seconds, presses, strikes, misses) SELECT id, 1, 'won', 12, 10, 9, 1 FROM runs;"
      "INSERT INTO presses(run_id, wave, t_ms, pressed, asked, struck) SELECT id, 1, 100, 'A', 'A', 1 FROM runs;");
  const long leaf = std::atol(sql(path, "SELECT pageno FROM dbstat WHERE name = 'runs' AND pagetype = 'leaf'"
                                        " ORDER BY pageno LIMIT 1 OFFSET 10").c_str());
  const long page_size = std::atol(sql(path, "PRAGMA page_size").c_str());
  ASSERT_GT(leaf, 1);
  std::string damaged = read_all(path);
  for (long at = (leaf - 1) * page_size; at < leaf * page_size; at++) damaged[at] = '\x5a';
  kt::write_file(path, damaged);

  testing::internal::CaptureStderr();
  ASSERT_TRUE(store_open(path));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(store_notice(), "");
  const long kept = store_run_count();
  EXPECT_GT(kept, 2800) << err;
  EXPECT_LT(kept, 3000);
  EXPECT_EQ(store_runs_recovered(), kept);
  store_close();
  EXPECT_EQ(sql(path, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(sql(path, "SELECT COUNT(*) FROM waves WHERE run_id IN (SELECT id FROM runs)"), std::to_string(kept) + "\n");
  EXPECT_EQ(sql(path, "SELECT COUNT(*), SUM(fight_seconds) = COUNT(*) * 60.5 FROM runs"), std::to_string(kept) + "|1\n");
  const auto copies = broken_copies(dir);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(read_all(copies[0]), damaged);
}

// Another program holds the write lock: a wave and a setting wait, in memory, with the player told, and
// no write waits for the lock; once it lets go, the next tries store both.
TEST_F(StoreTest, AnotherProgramsLockDelaysWritesAndLosesNone) {
  ASSERT_TRUE(store_open(path));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  testing::internal::CaptureStderr();
  StoreRun r;
  r.layout = "auto";
  store_run_begin(r);
  const std::vector<StorePress> keys(3, StorePress{10, 'K', 'J', false, 20, ""});
  EXPECT_FALSE(store_run_wave(tally("won", 1, 3, 3, 1), keys, tally("left", 1, 3, 3, 1)));
  store_put_setting("mode", "practice");
  for (int frame = 0; frame < 120; frame++) store_retry();
  EXPECT_TRUE(store_active());
  EXPECT_NE(store_notice(), "");
  EXPECT_EQ(store_setting("mode", "normal"), "practice") << "the setting owed is the one read";
  EXPECT_EQ(store_unwritten(), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  for (int frame = 0; frame < 60; frame++) store_retry();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store_unwritten(), 0) << err;
  store_close();
  EXPECT_EQ(sql(path, "SELECT COUNT(*) FROM waves; SELECT COUNT(*) FROM presses; SELECT value FROM settings WHERE name = 'mode'"),
            "1\n3\npractice\n");
}

// Writes waves of `presses` presses in a child process, each a frame's write; a wave that must wait is
// tried again a frame at a time, as the game does. Its exit code says how it went: 0 every wave stored
// at once, 3 some waited (with the player told) and all were stored in the end, 1 something else.
// With a file limit, the disk is full until a write fails, then has room again.
int write_in_child(const std::string& path, int waves, int presses, long file_limit) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (file_limit > 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG, as on a full disk
      rlimit lim{(rlim_t)file_limit, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    testing::internal::CaptureStderr();
    if (!store_open(path)) _exit(1);
    StoreRun r;
    r.stage = 4;
    r.layout = "auto";
    const std::vector<StorePress> keys(presses, StorePress{10, 'K', 'J', false, 20, ""});
    bool waited = false;
    for (int w = 0; w < waves; w++) {
      store_run_begin(r);
      if (store_run_wave(tally("won", 1, presses, presses, 1), keys, tally("left", 1, presses, presses, 1))) continue;
      if (store_notice().empty() || !store_active()) _exit(1);
      waited = true;
      if (file_limit > 0) {
        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &room);
      }
      for (int frame = 0; frame < 60 * 60 && store_unwritten() > 0; frame++) {
        store_retry();
        usleep(1000);
      }
      if (store_unwritten() > 0) _exit(1);
    }
    store_close();
    _exit(waited ? 3 : 0);
  }
  return pid;
}


// The disk is full for a moment: the wave that did not fit waits, the player is told, and once there
// is room again it and every later wave are stored.
TEST_F(StoreTest, AFullDiskForAMomentLosesNoWave) {
  ASSERT_TRUE(store_open(path));
  store_close();
  EXPECT_EQ(exit_code(write_in_child(path, 200, 300, 256 * 1024)), 3);
  EXPECT_EQ(sql(path, "SELECT COUNT(*) FROM runs"), "200\n");
  EXPECT_EQ(sql(path, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(sql(path, "SELECT COUNT(*) FROM presses") ,
            sql(path, "SELECT COUNT(*) * 300 FROM runs")) << "no wave half-written";
}

TEST_F(StoreTest, TwoWritersAtOnceLoseNothing) {
  ASSERT_TRUE(store_open(path));
  store_close();
  const pid_t a = write_in_child(path, 40, 100, 0);
  const pid_t b = write_in_child(path, 40, 100, 0);
  EXPECT_NE(exit_code(a), 1);
  EXPECT_NE(exit_code(b), 1);
  EXPECT_EQ(sql(path, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(sql(path, "SELECT COUNT(*) FROM runs; SELECT COUNT(*) FROM presses"), "80\n8000\n");
}

}  // namespace
