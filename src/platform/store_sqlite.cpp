// The profile's database in SQLite: opening with the game's schema steps, the file's checks, the device's
// copy, transactions and statements with bound parameters. The same code serves the desktop and the
// browser; it knows no table of the game's.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/control.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/store_copy.h"
#include "platform/store_device.h"

namespace {

constexpr int BUSY_WAIT_MS = 5000;  // another copy (a headless run) writing the same file

struct Store {
  sqlite3* db = nullptr;
  std::string path;
  std::string notice;
  DbHooks hooks;
  bool later = false;          // left for later: reads come from the device's copy until it opens
  DbCopy copy;                 // what the copy gave while the profile was left for later
  std::string copy_text;       // the copy as the device holds it
  bool copy_differed = false;  // the profile, once open, differed from the copy the game had started with
};
Store store;

bool is_damage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

long long pinned_clock = 0;  // tests and tools: a fixed "now"

std::string utc_now(const char* format) {
  const std::time_t at = (std::time_t)(pinned_clock ? pinned_clock : (long long)std::time(nullptr));
  std::tm t{};
  gmtime_r(&at, &t);
  char text[32];
  std::strftime(text, sizeof text, format, &t);
  return text;
}

void close_db() {
  if (store.db) sqlite3_close_v2(store.db);
  store.db = nullptr;
}

// The profile cannot be used: said once, and the game goes on without storing.
void give_up(const std::string& why) {
  std::fprintf(stderr, "kentouki: the profile %s cannot be written (%s); the game goes on without storing\n",
               printable_excerpt(store.path).c_str(), why.c_str());
  if (store.notice.empty()) store.notice = tr_later("記録を保存できません。記録なしで続けます");
  close_db();
}

bool exec(const char* sql) { return sqlite3_exec(store.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

enum OpenResult { OPENED, DAMAGED, NEWER, UNUSABLE };

// user_version, -1 with *rc set when it cannot be read.
int read_version(int* rc) {
  DbStatement q("PRAGMA user_version");
  *rc = q.step() == DB_ROW ? SQLITE_OK : sqlite3_errcode(store.db);
  return *rc == SQLITE_OK ? q.column_int(0) : -1;
}

// Brings the schema up to date in one transaction; a second copy starting at once waits, then finds
// the work done.
OpenResult migrate(std::string& why) {
  const DbSchema& schema = store.hooks.schema;
  if (!exec("BEGIN IMMEDIATE")) {
    why = sqlite3_errmsg(store.db);
    return is_damage(sqlite3_errcode(store.db)) ? DAMAGED : UNUSABLE;
  }
  int rc = SQLITE_OK;
  const int version = read_version(&rc);
  bool ok = version >= 0;
  for (int v = version; ok && v < schema.count; v++) ok = exec(schema.steps[v]);
  if (ok && version < schema.count) {
    char pragma[48];
    std::snprintf(pragma, sizeof pragma, "PRAGMA user_version = %d", schema.count);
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
  if (version > store.hooks.schema.count) {
    why = "schema version " + std::to_string(version) + ", this game knows up to " + std::to_string(store.hooks.schema.count);
    return NEWER;
  }
  {
    DbStatement check("PRAGMA quick_check");
    if (check.step() != DB_ROW) {
      rc = sqlite3_errcode(store.db);
      why = sqlite3_errmsg(store.db);
      return is_damage(rc) ? DAMAGED : UNUSABLE;
    }
    const char* answer = check.column_text(0);
    if (!answer || std::string(answer) != "ok") {
      why = "damaged: " + printable_excerpt(answer ? answer : "");
      return DAMAGED;
    }
  }
  // WAL: a killed game loses no committed wave; synchronous NORMAL is safe with it, and quick.
  bool journal_set;
  {
    const std::string journal = std::string("PRAGMA journal_mode=") + store_journal_mode();
    DbStatement mode(journal.c_str());
    journal_set = mode.step() == DB_ROW;
    rc = sqlite3_errcode(store.db);
  }
  if (!journal_set || !exec("PRAGMA synchronous=NORMAL")) {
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

DbCopy copy_from_profile() { return store.hooks.copy_rows ? store.hooks.copy_rows() : DbCopy{}; }

// The device's copy follows every change of the profile that the title shows.
void keep_copy_rows(const DbCopy& rows) {
  if (!store.db || !plat_device().profile_keep_copy) return;
  const std::string text = format_settings_copy(rows);
  if (text == store.copy_text) return;
  store.copy_text = text;
  plat_device().profile_keep_copy(text);
}

// A profile left for later is opened once the device has its files in.
void open_later() {
  if (!store.later || (plat_device().profile_ready && !plat_device().profile_ready())) return;
  const DbCopy used = store.copy;
  const std::string used_text = store.copy_text;
  const DbHooks hooks = store.hooks;
  store.later = false;
  if (!db_open("", hooks)) return;
  store.copy_text = used_text;
  const DbCopy rows = copy_from_profile();
  store.copy_differed = rows != used;
  keep_copy_rows(rows);
}

}  // namespace

bool db_open_later(const std::string& path, const DbHooks& hooks) {
  std::string text;
  const bool copied = path.empty() && plat_device().profile_copy;
  if (!copied || !plat_device().profile_copy(text)) {
    const bool opened = db_open(path, hooks);
    if (opened && copied) db_keep_copy();  // a copy that was dropped is made again
    return opened;
  }
  db_close();
  store = Store{};
  store.hooks = hooks;
  store.later = true;
  if (!parse_settings_copy(text, store.copy)) text.clear();  // nothing is taken from a copy out of its form
  store.copy_text = text;
  return true;
}

bool db_settle() {
  open_later();
  const bool differed = store.copy_differed;
  store.copy_differed = false;
  return differed;
}

bool db_open(const std::string& path, const DbHooks& hooks) {
  db_close();
  store = Store{};
  store.hooks = hooks;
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

void db_close() {
  store.later = false;  // never opened: nothing to close
  if (store.db && store.hooks.before_close) store.hooks.before_close();
  const bool was_open = store.db != nullptr;
  close_db();
  if (was_open) store_written();  // closing folds the journal into the file
}

bool db_start_anew(std::string& kept_as, std::string& why) {
  if (!db_ready()) {
    why = "no profile is open";
    return false;
  }
  const std::string path = store.path;
  const DbHooks hooks = store.hooks;
  db_close();
  const size_t slash = path.rfind('/'), dot = path.rfind('.');
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string stem = has_extension ? path.substr(0, dot) : path;
  const std::string extension = has_extension ? path.substr(dot) : std::string();
  const std::string stamp = utc_now("%Y%m%d-%H%M%S");
  kept_as = stem + "-" + stamp + extension;
  struct stat st;
  for (int n = 2; lstat(kept_as.c_str(), &st) == 0; n++) kept_as = stem + "-" + stamp + "-" + std::to_string(n) + extension;
  if (rename(path.c_str(), kept_as.c_str()) != 0) {
    why = std::strerror(errno);
    db_open(path, hooks);
    return false;
  }
  rename((path + "-wal").c_str(), (kept_as + "-wal").c_str());
  unlink((path + "-shm").c_str());
  if (!db_open(path, hooks)) {
    why = "the new profile cannot be made";
    return false;
  }
  store_written();
  return true;
}

bool db_active() { return store.db != nullptr || store.later; }

bool db_ready() {
  open_later();
  return store.db != nullptr;
}

const std::string& db_notice() { return store.notice; }

bool db_from_copy() { return store.later; }

const std::string* db_copy_row(const std::string& name) {
  const auto kept = store.copy.find(name);
  return kept == store.copy.end() ? nullptr : &kept->second;
}

// Only a device that keeps a copy pays for reading the rows again.
void db_keep_copy() {
  if (store.db && plat_device().profile_keep_copy) keep_copy_rows(copy_from_profile());
}

void db_give_up(const std::string& what) {
  give_up(what + ": " + (store.db ? sqlite3_errmsg(store.db) : "no database"));
}

bool db_begin(const char* what) {
  if (exec("BEGIN IMMEDIATE")) return true;
  db_give_up(what);
  return false;
}

bool db_commit(const char* what) {
  if (exec("COMMIT")) return true;
  db_rollback(what);
  return false;
}

void db_rollback(const char* what) {
  const std::string why = sqlite3_errmsg(store.db);
  exec("ROLLBACK");
  give_up(std::string(what) + ": " + why);
}

void db_written() { store_written(); }

long long db_last_insert_id() { return store.db ? sqlite3_last_insert_rowid(store.db) : 0; }

std::string db_now() { return utc_now("%Y-%m-%dT%H:%M:%SZ"); }

void store_pin_clock(long long unix_seconds) { pinned_clock = unix_seconds; }

#define STMT ((sqlite3_stmt*)s)

DbStatement::DbStatement(const char* sql) {
  sqlite3_stmt* prepared = nullptr;
  if (store.db) sqlite3_prepare_v2(store.db, sql, -1, &prepared, nullptr);
  s = prepared;
}
DbStatement::~DbStatement() { sqlite3_finalize(STMT); }
void DbStatement::bind(int i, long long v) { sqlite3_bind_int64(STMT, i, v); }
void DbStatement::bind(int i, double v) { sqlite3_bind_double(STMT, i, v); }
void DbStatement::bind(int i, const std::string& v) {
  sqlite3_bind_text(STMT, i, v.data(), (int)v.size(), SQLITE_TRANSIENT);
}
void DbStatement::bind_null(int i) { sqlite3_bind_null(STMT, i); }
DbStep DbStatement::step() {
  if (!s) return DB_ERROR;
  const int rc = sqlite3_step(STMT);
  return rc == SQLITE_ROW ? DB_ROW : rc == SQLITE_DONE ? DB_DONE : DB_ERROR;
}
bool DbStatement::run() {
  const DbStep rc = step();
  sqlite3_reset(STMT);
  return rc == DB_DONE;
}
bool DbStatement::is_null(int column) { return sqlite3_column_type(STMT, column) == SQLITE_NULL; }
int DbStatement::column_int(int column) { return sqlite3_column_int(STMT, column); }
long long DbStatement::column_int64(int column) { return sqlite3_column_int64(STMT, column); }
double DbStatement::column_double(int column) { return sqlite3_column_double(STMT, column); }
const char* DbStatement::column_text(int column) { return (const char*)sqlite3_column_text(STMT, column); }
