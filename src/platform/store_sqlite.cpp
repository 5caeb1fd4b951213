// The profile in SQLite: the schema and the steps from each older version, the file's checks, and every
// query of the store, each value a bound parameter. The same code serves the desktop and the browser.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/control.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/store_copy.h"
#include "platform/store_device.h"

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
};
constexpr int SCHEMA_VERSION = sizeof schema_steps / sizeof schema_steps[0];
constexpr int BUSY_WAIT_MS = 5000;  // another copy (a headless run) writing the same file

struct Store {
  sqlite3* db = nullptr;
  std::string path;
  std::string notice;
  bool run_open = false;
  StoreRun run;
  std::string run_started_at;
  long long run_id = 0;  // 0 until the run's first wave is written
  bool later = false;        // left for later: the settings come from the device's copy until it opens
  SettingsCopy copy;         // what the copy gave while the profile was left for later
  std::string copy_text;     // the copy as the device holds it
  bool copy_differed = false;  // the profile, once open, differed from the copy the game had started with
};
Store store;

// One prepared statement, finalized however the caller leaves.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(const char* sql) { sqlite3_prepare_v2(store.db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return s != nullptr; }
  void bind(int i, long long v) { sqlite3_bind_int64(s, i, v); }
  void bind(int i, int v) { sqlite3_bind_int64(s, i, v); }
  void bind(int i, double v) { sqlite3_bind_double(s, i, v); }
  void bind(int i, const std::string& v) { sqlite3_bind_text(s, i, v.data(), (int)v.size(), SQLITE_TRANSIENT); }
  void bind_null(int i) { sqlite3_bind_null(s, i); }
  int step() { return s ? sqlite3_step(s) : sqlite3_errcode(store.db); }
  // Runs a statement that returns no rows, ready to be bound and run again.
  bool run() {
    const int rc = step();
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  }
};

bool is_damage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

long long pinned_clock = 0;  // tests and tools: a fixed "now"

long long store_clock() { return pinned_clock ? pinned_clock : (long long)std::time(nullptr); }

std::string utc_time(long long seconds, const char* format) {
  const std::time_t at = (std::time_t)seconds;
  std::tm t{};
  gmtime_r(&at, &t);
  char text[32];
  std::strftime(text, sizeof text, format, &t);
  return text;
}

std::string utc_now(const char* format) { return utc_time(store_clock(), format); }

// started_at is UTC text; a day is the player's local calendar day, counted from 1970-01-01.
#define LOCAL_DAY(column) "CAST(julianday(date(" column ", 'localtime')) - 2440587.5 AS INTEGER)"
constexpr const char* ISO_UTC = "%Y-%m-%dT%H:%M:%SZ";

void close_db() {
  if (store.db) sqlite3_close_v2(store.db);
  store.db = nullptr;
  store.run_open = false;
}

// The profile cannot be used: said once, and the game goes on without storing.
void give_up(const std::string& why) {
  std::fprintf(stderr, "kentouki: the profile %s cannot be written (%s); the game goes on without storing\n",
               printable_excerpt(store.path).c_str(), why.c_str());
  if (store.notice.empty()) store.notice = tr_later("記録を保存できません。記録なしで続けます");
  close_db();
}

void give_up_on_db(const char* what) {
  give_up(std::string(what) + ": " + (store.db ? sqlite3_errmsg(store.db) : "no database"));
}

bool exec(const char* sql) { return sqlite3_exec(store.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

enum OpenResult { OPENED, DAMAGED, NEWER, UNUSABLE };

// user_version, -1 with *rc set when it cannot be read.
int read_version(int* rc) {
  Statement q("PRAGMA user_version");
  *rc = q.step();
  if (*rc != SQLITE_ROW) return -1;
  *rc = SQLITE_OK;
  return sqlite3_column_int(q.s, 0);
}

// Brings the schema up to date in one transaction; a second copy starting at once waits, then finds
// the work done.
OpenResult migrate(std::string& why) {
  if (!exec("BEGIN IMMEDIATE")) {
    why = sqlite3_errmsg(store.db);
    return is_damage(sqlite3_errcode(store.db)) ? DAMAGED : UNUSABLE;
  }
  int rc = SQLITE_OK;
  const int version = read_version(&rc);
  bool ok = version >= 0;
  for (int v = version; ok && v < SCHEMA_VERSION; v++) ok = exec(schema_steps[v]);
  if (ok && version < SCHEMA_VERSION) {
    char pragma[48];
    std::snprintf(pragma, sizeof pragma, "PRAGMA user_version = %d", SCHEMA_VERSION);
    ok = exec(pragma);
  }
  if (ok && exec("COMMIT")) return OPENED;
  const int error = sqlite3_errcode(store.db);
  why = sqlite3_errmsg(store.db);
  exec("ROLLBACK");
  return is_damage(error) ? DAMAGED : UNUSABLE;
}

OpenResult open_and_check(std::string& why) {
  if (sqlite3_open_v2(store.path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    why = store.db ? sqlite3_errmsg(store.db) : "out of memory";
    return UNUSABLE;
  }
  sqlite3_extended_result_codes(store.db, 1);
  sqlite3_busy_timeout(store.db, BUSY_WAIT_MS);
  int rc = SQLITE_OK;
  const int version = read_version(&rc);
  if (version < 0) {
    why = sqlite3_errmsg(store.db);
    return is_damage(rc) ? DAMAGED : UNUSABLE;
  }
  if (version > SCHEMA_VERSION) {
    why = "schema version " + std::to_string(version) + ", this game knows up to " + std::to_string(SCHEMA_VERSION);
    return NEWER;
  }
  {
    Statement check("PRAGMA quick_check");
    rc = check.step();
    if (rc != SQLITE_ROW) {
      why = sqlite3_errmsg(store.db);
      return is_damage(rc) ? DAMAGED : UNUSABLE;
    }
    const char* answer = (const char*)sqlite3_column_text(check.s, 0);
    if (!answer || std::string(answer) != "ok") {
      why = "damaged: " + printable_excerpt(answer ? answer : "");
      return DAMAGED;
    }
  }
  // WAL: a killed game loses no committed wave; synchronous NORMAL is safe with it, and quick.
  {
    const std::string journal = std::string("PRAGMA journal_mode=") + store_journal_mode();
    Statement mode(journal.c_str());
    rc = mode.step();
  }
  if (rc != SQLITE_ROW || !exec("PRAGMA synchronous=NORMAL")) {
    why = sqlite3_errmsg(store.db);
    return is_damage(rc) ? DAMAGED : UNUSABLE;
  }
  return migrate(why);
}

// The damaged file and its journal go aside under one new name; the player's data is never deleted.
bool move_aside(std::string& aside) {
  const std::string stamp = utc_now("%Y%m%d-%H%M%S");
  aside = store.path + ".broken-" + stamp;
  struct stat st;
  for (int n = 2; lstat(aside.c_str(), &st) == 0; n++) aside = store.path + ".broken-" + stamp + "-" + std::to_string(n);
  if (rename(store.path.c_str(), aside.c_str()) != 0) return false;
  rename((store.path + "-wal").c_str(), (aside + "-wal").c_str());
  unlink((store.path + "-shm").c_str());  // only a cache of the journal's index
  return true;
}

// The copy the title would need now, from the profile itself.
SettingsCopy copy_from_profile() {
  SettingsCopy rows;
  Statement q("SELECT name, value FROM settings");
  while (q.step() == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(q.s, 0);
    const unsigned char* value = sqlite3_column_text(q.s, 1);
    if (name && value) rows[(const char*)name] = (const char*)value;
  }
  for (int stage = 1; stage < STORE_TRAINING_STAGE; stage++)
    for (int mode = 0; mode < 2; mode++)
      if (store_best(stage, mode).clears > 0) rows.insert_or_assign(settings_copy_cleared(stage, mode), std::string("1"));
  return rows;
}

// The device's copy follows every change of the profile that the title shows.
void keep_copy_rows(const SettingsCopy& rows) {
  if (!store.db || !plat_device().profile_keep_copy) return;
  const std::string text = format_settings_copy(rows);
  if (text == store.copy_text) return;
  store.copy_text = text;
  plat_device().profile_keep_copy(text);
}

// Only a device that keeps a copy pays for reading the profile's settings and clears again.
void keep_copy() {
  if (store.db && plat_device().profile_keep_copy) keep_copy_rows(copy_from_profile());
}

// A profile left for later is opened once the device has its files in.
void open_later() {
  if (!store.later || (plat_device().profile_ready && !plat_device().profile_ready())) return;
  const SettingsCopy used = store.copy;
  const std::string used_text = store.copy_text;
  store.later = false;
  if (!store_open("")) return;
  store.copy_text = used_text;
  const SettingsCopy rows = copy_from_profile();
  store.copy_differed = rows != used;
  keep_copy_rows(rows);
}

}  // namespace

bool store_open_later(const std::string& path) {
  std::string text;
  const bool copied = path.empty() && plat_device().profile_copy;
  if (!copied || !plat_device().profile_copy(text)) {
    const bool opened = store_open(path);
    if (opened && copied) keep_copy();  // a copy that was dropped is made again
    return opened;
  }
  store_close();
  store = Store{};
  store.later = true;
  if (!parse_settings_copy(text, store.copy)) text.clear();  // nothing is taken from a copy out of its form
  store.copy_text = text;
  return true;
}

bool store_settle() {
  open_later();
  const bool differed = store.copy_differed;
  store.copy_differed = false;
  return differed;
}

bool store_open(const std::string& path) {
  store_close();
  store = Store{};
  std::string why;
  store.path = path.empty() ? store_default_path(why) : path;
  if (store.path.empty()) {
    std::fprintf(stderr, "kentouki: no place for the profile (%s); the game goes on without storing\n", why.c_str());
    store.notice = tr_later("記録を保存できません。記録なしで続けます");
    return false;
  }
  struct stat st;
  if (stat(store.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    give_up("not a regular file");
    return false;
  }
  OpenResult r = open_and_check(why);
  if (r == DAMAGED) {
    close_db();
    std::string aside;
    if (!move_aside(aside)) {
      give_up("damaged (" + why + "), and it cannot be moved aside");
      return false;
    }
    std::fprintf(stderr, "kentouki: the profile %s was damaged or no database (%s); it is kept as %s and a new one begins\n",
                 printable_excerpt(store.path).c_str(), why.c_str(), printable_excerpt(aside).c_str());
    store.notice = tr_later("記録ファイルが壊れていたため、別の名前で残して新しく始めました");
    r = open_and_check(why);
  }
  if (r == NEWER) {
    std::fprintf(stderr, "kentouki: the profile %s is from a newer version of the game (%s); it is left as it is and nothing is stored\n",
                 printable_excerpt(store.path).c_str(), why.c_str());
    store.notice = tr_later("記録ファイルが新しい版のゲームのものなので、記録しません");
    close_db();
    return false;
  }
  if (r != OPENED) {
    give_up(why);
    return false;
  }
  return true;
}

void store_close() {
  store.later = false;  // never opened: nothing to close
  if (store.run_open) store_run_end("left");
  const bool was_open = store.db != nullptr;
  close_db();
  if (was_open) store_written();  // closing folds the journal into the file
}

bool store_active() { return store.db != nullptr || store.later; }

const std::string& store_notice() { return store.notice; }

std::string store_setting(const char* name, const std::string& fallback) {
  if (store.later) {
    const auto kept = store.copy.find(name);
    return kept == store.copy.end() ? fallback : kept->second;
  }
  if (!store.db) return fallback;
  Statement q("SELECT value FROM settings WHERE name = ?1");
  q.bind(1, std::string(name));
  const int rc = q.step();
  if (rc == SQLITE_ROW) {
    const unsigned char* v = sqlite3_column_text(q.s, 0);
    return v ? std::string((const char*)v) : fallback;
  }
  if (rc != SQLITE_DONE) give_up_on_db("reading a setting");
  return fallback;
}

void store_put_setting(const char* name, const std::string& value) {
  open_later();
  if (!store.db) return;
  Statement q("INSERT INTO settings(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
  q.bind(1, std::string(name));
  q.bind(2, value);
  if (!q.run()) {
    give_up_on_db("writing a setting");
    return;
  }
  store_written();
  keep_copy();
}

void store_run_begin(const StoreRun& run) {
  open_later();
  store.run_open = store.db != nullptr;
  store.run = run;
  store.run_id = 0;
  store.run_started_at = utc_now(ISO_UTC);
}

// A tally's eight figures, bound from parameter `first` on: result, wave (a run's waves_won), fight
// seconds, presses, strikes, misses, hits, words. A run's totals and a wave's are the same figures.
static void bind_tally(Statement& q, int first, const StoreTally& t) {
  q.bind(first, t.result);
  q.bind(first + 1, t.wave);
  q.bind(first + 2, t.fight_seconds);
  q.bind(first + 3, t.presses);
  q.bind(first + 4, t.strikes);
  q.bind(first + 5, t.misses);
  q.bind(first + 6, t.hits);
  q.bind(first + 7, t.words);
}

static bool write_run(const StoreTally& t) {
  if (store.run_id == 0) {
    Statement q("INSERT INTO runs(started_at, stage, normal_mode, ring_mode, strict, layout, game_version,"
                " first_wave, result, waves_won, fight_seconds, presses, strikes, misses, hits, words)"
                " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    q.bind(1, store.run_started_at);
    q.bind(2, store.run.stage);
    q.bind(3, store.run.normal_mode);
    q.bind(4, store.run.ring_mode);
    q.bind(5, store.run.strict);
    q.bind(6, store.run.layout);
    q.bind(7, std::string(KENTOUKI_VERSION));
    q.bind(8, store.run.first_wave);
    bind_tally(q, 9, t);
    if (!q.run()) return false;
    store.run_id = sqlite3_last_insert_rowid(store.db);
    return true;
  }
  Statement q("UPDATE runs SET result = ?2, waves_won = ?3, fight_seconds = ?4, presses = ?5, strikes = ?6,"
              " misses = ?7, hits = ?8, words = ?9 WHERE id = ?1");
  q.bind(1, store.run_id);
  bind_tally(q, 2, t);
  return q.run();
}

static bool write_wave(const StoreTally& w, const std::vector<StorePress>& presses) {
  Statement q("INSERT INTO waves(run_id, result, wave, fight_seconds, presses, strikes, misses, hits, words)"
              " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  q.bind(1, store.run_id);
  bind_tally(q, 2, w);
  if (!q.run()) return false;
  Statement p("INSERT INTO presses(run_id, wave, t_ms, pressed, asked, struck, ms, kana)"
              " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  if (!p.ok()) return false;
  for (const StorePress& press : presses) {
    p.bind(1, store.run_id);
    p.bind(2, w.wave);
    p.bind(3, (long long)press.t_ms);
    p.bind(4, std::string(1, press.pressed));
    p.bind(5, press.asked ? std::string(1, press.asked) : std::string());
    p.bind(6, press.struck ? 1 : 0);
    if (press.ms < 0) p.bind_null(7);
    else p.bind(7, (long long)press.ms);
    p.bind(8, press.kana);
    if (!p.run()) return false;
  }
  return true;
}

bool store_run_wave(const StoreTally& wave, const std::vector<StorePress>& presses, const StoreTally& run) {
  open_later();
  if (!store.db || !store.run_open) return false;
  if (!exec("BEGIN IMMEDIATE")) {
    give_up_on_db("starting a wave's record");
    return false;
  }
  const long long id_before = store.run_id;
  if (!write_run(run) || !write_wave(wave, presses) || !exec("COMMIT")) {
    const std::string why = sqlite3_errmsg(store.db);
    exec("ROLLBACK");
    store.run_id = id_before;
    give_up("writing a wave: " + why);
    return false;
  }
  store_written();
  if (run.result == "cleared") keep_copy();  // a star on the title
  store.run_open = wave.result == "won" && run.result != "cleared";
  return true;
}

void store_run_end(const std::string& result) {
  open_later();
  const bool written = store.run_open && store.run_id != 0;
  store.run_open = false;
  if (!store.db || !written) return;
  Statement q("UPDATE runs SET result = ?2 WHERE id = ?1");
  q.bind(1, store.run_id);
  q.bind(2, result);
  if (!q.run()) give_up_on_db("ending a run");
  else store_written();
}

StoreBest store_best(int stage, int normal_mode) {
  open_later();
  StoreBest best;
  if (!store.db) return best;
  Statement q("SELECT COUNT(CASE WHEN cleared THEN 1 END),"
              " MAX(CASE WHEN accurate THEN strikes / fight_seconds END),"
              " MIN(CASE WHEN cleared THEN fight_seconds END), " LOCAL_DAY("MAX(started_at)") ","
              " MAX(CASE WHEN accurate AND words > 0 THEN words * 60.0 / fight_seconds END) FROM"
              " (SELECT cleared, cleared AND presses > 0 AND strikes >= 0.9 * presses AS accurate, strikes, words,"
              "  fight_seconds, started_at FROM"
              "  (SELECT result = 'cleared' AND fight_seconds > 0 AS cleared, presses, strikes, words, fight_seconds,"
              "   started_at FROM runs WHERE stage = ?1 AND normal_mode = ?2))");
  q.bind(1, stage);
  q.bind(2, normal_mode);
  if (q.step() != SQLITE_ROW) {
    give_up_on_db("reading the personal bests");
    return best;
  }
  best.clears = sqlite3_column_int(q.s, 0);
  if (sqlite3_column_type(q.s, 1) != SQLITE_NULL) best.best_speed = sqlite3_column_double(q.s, 1);
  if (sqlite3_column_type(q.s, 2) != SQLITE_NULL) best.fastest_clear = sqlite3_column_double(q.s, 2);
  if (sqlite3_column_type(q.s, 3) != SQLITE_NULL) best.last_played_day = (long)sqlite3_column_int64(q.s, 3);
  if (sqlite3_column_type(q.s, 4) != SQLITE_NULL) best.best_words_per_minute = sqlite3_column_double(q.s, 4);
  return best;
}

bool store_cleared(int stage, int normal_mode) {
  if (store.later) {
    const auto kept = store.copy.find(settings_copy_cleared(stage, normal_mode));
    return kept != store.copy.end() && kept->second == "1";
  }
  return store_best(stage, normal_mode).clears > 0;
}

// The bound "-N days" for strftime's modifier.
static std::string days_ago(int days) {
  char since[32];
  std::snprintf(since, sizeof since, "-%d days", days < 0 ? 0 : days);
  return since;
}

// started_at is ISO 8601 in UTC, so text order is time order and the index finds the range; ?2 is now.
// Each run's age is worked out once, not for every press; a run's waves are written in order, so the
// first press of its first wave is its first in the table.
const char* const RECENT_RUNS_SQL =
    "SELECT id, julianday(?2) - julianday(started_at),"
    " (SELECT rowid FROM presses WHERE run_id = runs.id ORDER BY wave, rowid LIMIT 1), stage"
    " FROM runs WHERE started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?2, ?1) ORDER BY started_at, id";
// Presses are written as their waves end, so the recent ones lie together at the table's end: read from
// the first of them in the table's own order, not looked up one by one through an index (the records
// screen reads tens of thousands of them as it opens, within a frame).
const char* const PRESSES_FROM_SQL =
    "SELECT run_id, asked, pressed, struck, ms FROM presses WHERE rowid >= ?1 AND asked <> ''";

std::vector<StoreRecentPress> store_recent_presses(int days) {
  open_later();
  std::vector<StoreRecentPress> out;
  if (!store.db) return out;
  struct RecentRun {
    long long id;
    double age_days;
    int stage;
  };
  std::vector<RecentRun> ages;  // the recent runs
  long long first_press = -1;
  {
    Statement runs(RECENT_RUNS_SQL);
    runs.bind(1, days_ago(days));
    runs.bind(2, utc_now(ISO_UTC));
    int rc;
    while ((rc = runs.step()) == SQLITE_ROW) {
      ages.push_back({sqlite3_column_int64(runs.s, 0), sqlite3_column_double(runs.s, 1), sqlite3_column_int(runs.s, 3)});
      if (sqlite3_column_type(runs.s, 2) == SQLITE_NULL) continue;
      const long long first = sqlite3_column_int64(runs.s, 2);
      if (first_press < 0 || first < first_press) first_press = first;
    }
    if (rc != SQLITE_DONE) {
      give_up_on_db("reading the recent runs");
      return out;
    }
  }
  if (first_press < 0) return out;
  // Oldest run first, as the runs came; a press of any other run (another copy writing at the same
  // time) is left out.
  std::vector<std::pair<long long, size_t>> order;  // run id, its place in `ages`
  for (size_t i = 0; i < ages.size(); i++) order.push_back({ages[i].id, i});
  std::sort(order.begin(), order.end());
  std::vector<std::vector<StoreRecentPress>> by_run(ages.size());
  Statement q(PRESSES_FROM_SQL);
  q.bind(1, first_press);
  int rc;
  long long last_run = 0;
  size_t place = ages.size();
  while ((rc = q.step()) == SQLITE_ROW) {
    const long long run_id = sqlite3_column_int64(q.s, 0);
    if (run_id != last_run) {
      last_run = run_id;
      const auto at = std::lower_bound(order.begin(), order.end(), std::make_pair(run_id, (size_t)0));
      place = at != order.end() && at->first == run_id ? at->second : ages.size();
    }
    if (place == ages.size()) continue;
    const unsigned char* asked = sqlite3_column_text(q.s, 1);
    const unsigned char* pressed = sqlite3_column_text(q.s, 2);
    if (!asked || !pressed || asked[0] < 'A' || asked[0] > 'Z' || pressed[0] < 'A' || pressed[0] > 'Z') continue;
    StoreRecentPress p;
    p.run_id = run_id;
    p.asked = (char)asked[0];
    p.pressed = (char)pressed[0];
    p.struck = sqlite3_column_int(q.s, 3) != 0;
    p.ms = sqlite3_column_type(q.s, 4) == SQLITE_NULL ? -1 : (long)sqlite3_column_int64(q.s, 4);
    p.age_days = ages[place].age_days;
    p.stage = ages[place].stage;
    by_run[place].push_back(p);
  }
  if (rc != SQLITE_DONE) {
    give_up_on_db("reading the recent presses");
    return out;
  }
  for (const std::vector<StoreRecentPress>& run : by_run) out.insert(out.end(), run.begin(), run.end());
  return out;
}

StorePace store_recent_pace(int days) {
  open_later();
  StorePace pace;
  if (!store.db) return pace;
  Statement q("SELECT COUNT(*), TOTAL(w.strikes), TOTAL(w.presses), TOTAL(w.fight_seconds)"
              " FROM runs r JOIN waves w ON w.run_id = r.id"
              " WHERE r.started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?2, ?1)");
  q.bind(1, days_ago(days));
  q.bind(2, utc_now(ISO_UTC));
  if (q.step() != SQLITE_ROW) {
    give_up_on_db("reading the recent pace");
    return pace;
  }
  pace.waves = sqlite3_column_int(q.s, 0);
  pace.strikes = (int)sqlite3_column_double(q.s, 1);
  pace.presses = (int)sqlite3_column_double(q.s, 2);
  pace.fight_seconds = sqlite3_column_double(q.s, 3);
  return pace;
}

long store_run_count() {
  open_later();
  if (!store.db) return -1;
  Statement q("SELECT COUNT(*) FROM runs");
  return q.step() == SQLITE_ROW ? (long)sqlite3_column_int64(q.s, 0) : -1;
}

void store_pin_clock(long long unix_seconds) { pinned_clock = unix_seconds; }

long store_today() {
  open_later();
  if (!store.db) return -1;
  Statement q("SELECT " LOCAL_DAY("?1") "");
  q.bind(1, utc_now(ISO_UTC));
  return q.step() == SQLITE_ROW ? (long)sqlite3_column_int64(q.s, 0) : -1;
}

std::vector<long> store_play_days() {
  open_later();
  std::vector<long> days;
  if (!store.db) return days;
  Statement q("SELECT DISTINCT " LOCAL_DAY("started_at") " AS day FROM runs ORDER BY day DESC");
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) days.push_back((long)sqlite3_column_int64(q.s, 0));
  if (rc != SQLITE_DONE) give_up_on_db("reading the days played");
  return days;
}

// The day's bounds in UTC text, so that the runs are found by their started_at alone.
double store_day_seconds(long day) {
  open_later();
  if (!store.db) return 0;
  Statement q("SELECT TOTAL(fight_seconds) FROM runs"
              " WHERE started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?1 * 86400, 'unixepoch', 'utc')"
              " AND started_at < strftime('%Y-%m-%dT%H:%M:%SZ', (?1 + 1) * 86400, 'unixepoch', 'utc')");
  q.bind(1, (long long)day);
  if (q.step() != SQLITE_ROW) {
    give_up_on_db("reading the day's practice time");
    return 0;
  }
  return sqlite3_column_double(q.s, 0);
}

const char* const WAVE_FIGURES_SQL =
    "WITH fought AS (SELECT " LOCAL_DAY("r.started_at") " AS day, r.started_at, w.run_id, w.wave, w.strikes,"
    "  w.presses, w.fight_seconds"
    "  FROM runs r JOIN waves w ON w.run_id = r.id"
    "  WHERE w.result IN ('won', 'defeated') AND w.presses > 0 AND w.fight_seconds > 0),"
    " latest AS (SELECT DISTINCT day FROM fought ORDER BY day DESC LIMIT ?1)"
    " SELECT day, 1.0 * strikes / fight_seconds, 1.0 * strikes / presses FROM fought"
    " WHERE day >= (SELECT MIN(day) FROM latest) ORDER BY day, started_at, run_id, wave";

std::vector<StoreWaveFigures> store_wave_figures(int days) {
  open_later();
  std::vector<StoreWaveFigures> out;
  if (!store.db || days <= 0) return out;
  Statement q(WAVE_FIGURES_SQL);
  q.bind(1, days);
  int rc;
  while ((rc = q.step()) == SQLITE_ROW)
    out.push_back({(long)sqlite3_column_int64(q.s, 0), sqlite3_column_double(q.s, 1), sqlite3_column_double(q.s, 2)});
  if (rc != SQLITE_DONE) give_up_on_db("reading the days' figures");
  return out;
}

std::vector<std::string> store_query_plans() {
  open_later();
  std::vector<std::string> plans;
  if (!store.db) return plans;
  const char* const queries[][2] = {{"recent runs", RECENT_RUNS_SQL}, {"their presses", PRESSES_FROM_SQL}, {"wave figures", WAVE_FIGURES_SQL}};
  for (const auto& query : queries) {
    Statement q((std::string("EXPLAIN QUERY PLAN ") + query[1]).c_str());  // our own text: nothing to bind
    std::string plan = query[0];
    while (q.step() == SQLITE_ROW) {
      const unsigned char* detail = sqlite3_column_text(q.s, 3);
      plan += std::string("\n  ") + (detail ? (const char*)detail : "");
    }
    plans.push_back(plan);
  }
  return plans;
}
