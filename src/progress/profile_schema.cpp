// The profile's schema and its opening and closing: the tables of runs, waves, presses and settings,
// handed to the platform's database with the write owed before it closes and the device copy's rows.
#include <string>

#include "progress/profile.h"
#include "progress/profile_runs.h"
#include "progress/settings_copy.h"

namespace {

// Step n brings a profile from version n - 1 to n. A released step never changes: add another.
// Each step is in parentheses: its statements are joined literals, and a missing comma between two
// steps would otherwise join them silently.
const char* const schema_steps[] = {
    // 1: runs, their waves, every press, and the settings.
    ("CREATE TABLE runs(id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, stage INTEGER NOT NULL,"
     " normal_mode INTEGER NOT NULL, ring_mode INTEGER NOT NULL, strict INTEGER NOT NULL, layout TEXT NOT NULL,"
     " result TEXT NOT NULL, waves_won INTEGER NOT NULL, fight_seconds REAL NOT NULL, presses INTEGER NOT NULL,"
     " strikes INTEGER NOT NULL, misses INTEGER NOT NULL);"
     "CREATE TABLE waves(run_id INTEGER NOT NULL REFERENCES runs(id), wave INTEGER NOT NULL, result TEXT NOT NULL,"
     " fight_seconds REAL NOT NULL, presses INTEGER NOT NULL, strikes INTEGER NOT NULL, misses INTEGER NOT NULL,"
     " PRIMARY KEY(run_id, wave));"
     "CREATE TABLE presses(run_id INTEGER NOT NULL REFERENCES runs(id), wave INTEGER NOT NULL,"
     " t_ms INTEGER NOT NULL, pressed TEXT NOT NULL, asked TEXT NOT NULL, struck INTEGER NOT NULL, ms INTEGER);"
     "CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);"),
    // 2: enemies struck beside the presses that struck, the game that wrote the run, and indexes for a
    // wave's presses and a stage's clears.
    ("ALTER TABLE runs ADD COLUMN hits INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE waves ADD COLUMN hits INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN game_version TEXT NOT NULL DEFAULT '';"
     "CREATE INDEX presses_by_wave ON presses(run_id, wave);"
     "CREATE INDEX runs_by_stage ON runs(stage, normal_mode, result);"),
    // 3: the recent runs (weak keys, the daily training, the records' days) found by when they began,
    // and the wave a run began at (a run taken up again after a defeat begins at that wave).
    ("CREATE INDEX runs_by_start ON runs(started_at);"
     "ALTER TABLE runs ADD COLUMN first_wave INTEGER NOT NULL DEFAULT 1;"),
    // 4: the word stages' words finished, and the kana each of their presses was meant for.
    ("ALTER TABLE runs ADD COLUMN words INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE waves ADD COLUMN words INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE presses ADD COLUMN kana TEXT NOT NULL DEFAULT '';"),
    // 5: each run's score (progress/score.h), the runs stored before it scored as it would have been.
    ("ALTER TABLE runs ADD COLUMN score REAL NOT NULL DEFAULT 0;"
     "UPDATE runs SET score = strikes * 60.0 / fight_seconds * (MIN(strikes, presses) * 1.0 / presses)"
     " * (MIN(strikes, presses) * 1.0 / presses) * (MIN(strikes, presses) * 1.0 / presses)"
     " WHERE presses > 0 AND strikes > 0 AND fight_seconds > 0;"),
    // 6: the name of the player's own word list a run played ('' for the game's own stages).
    ("ALTER TABLE runs ADD COLUMN word_list TEXT NOT NULL DEFAULT '';"),
    // 7: a run's own timing for the ghost of a best (each enemy's fall, 'e', and each wave's end, 'w', in
    // milliseconds of fighting from the run's start), and the daily test a run played, with whether it was
    // that day's result.
    ("CREATE TABLE run_marks(run_id INTEGER NOT NULL REFERENCES runs(id), fight_ms INTEGER NOT NULL,"
     " kind TEXT NOT NULL);"
     "CREATE INDEX run_marks_by_run ON run_marks(run_id);"
     "CREATE TABLE daily_runs(run_id INTEGER PRIMARY KEY REFERENCES runs(id), day INTEGER NOT NULL,"
     " counted INTEGER NOT NULL);"
     "CREATE INDEX daily_runs_by_day ON daily_runs(day);"),
    // 8: the difficulty level a run played (shared/difficulty.h); every run before it played normal.
    ("ALTER TABLE runs ADD COLUMN difficulty INTEGER NOT NULL DEFAULT 1;"),
};

DbHooks profile_hooks() {
  DbHooks hooks;
  hooks.schema.steps = schema_steps;
  hooks.schema.count = sizeof schema_steps / sizeof schema_steps[0];
  hooks.before_close = end_open_run;
  hooks.copy_rows = settings_copy_rows;
  hooks.application_id = PROFILE_APPLICATION_ID;
  return hooks;
}

}  // namespace

// The profile open before is closed first, its open run ending there.
bool store_open(const std::string& path) {
  store_close();
  forget_run();
  return db_open(path, profile_hooks());
}

bool store_open_later(const std::string& path) {
  store_close();
  forget_run();
  return db_open_later(path, profile_hooks());
}

bool store_settle() {
  const bool differs = db_settle();
  profile_changed();
  return differs;
}

void store_close() {
  db_close();
  say_unwritten();
}

long store_runs_recovered() { return db_recovered("runs"); }

bool store_start_new(std::string& kept_as, std::string& why) {
  const bool started = db_start_anew(kept_as, why);
  forget_run();
  return started;
}

bool store_active() { return db_active(); }

const std::string& store_notice() { return db_notice(); }
