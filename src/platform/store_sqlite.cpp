// The profile's database in SQLite: opening with the game's schema steps, the file's checks, the device's
// copy, transactions and statements with bound parameters. The same code serves the desktop and the
// browser; it knows no table of the game's.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <set>
#include <vector>

#include "platform/control.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/store_copy.h"
#include "platform/store_device.h"

namespace {


struct Store {
  sqlite3* db = nullptr;
  std::string path;
  std::string notice;
  DbHooks hooks;
  bool later = false;          // left for later: reads come from the device's copy until it opens
  DbCopy copy;                 // what the copy gave while the profile was left for later
  std::string copy_text;       // the copy as the device holds it
  bool copy_differed = false;  // the profile, once open, differed from the copy the game had started with
  std::map<std::string, long> recovered;  // rows copied from a damaged file, by table
  DbFault fault = DB_FAULT_NONE;
  std::string error;
  bool damage_seen = false;  // a statement met a damaged page: the next opening checks the whole file
};
Store store;
int whole_checks = 0;  // tests: how often an opening read the whole file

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
void give_up(const std::string& why, DbFault fault = DB_FAULT_IO) {
  std::fprintf(stderr, "kentouki: the profile %s cannot be used (%s); the game goes on without storing\n",
               printable_excerpt(store.path).c_str(), why.c_str());
  if (store.notice.empty()) store.notice = db_fault_notice(fault);
  close_db();
}

bool exec(const char* sql) { return sqlite3_exec(store.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

DbFault fault_of(int rc, int system_errno) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return DB_FAULT_NONE;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DB_FAULT_BUSY;
    case SQLITE_FULL: return DB_FAULT_FULL;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return DB_FAULT_READ_ONLY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DB_FAULT_DAMAGED;
    default: break;
  }
  // A write the disk has no room for comes back as an I/O error.
  if (system_errno == ENOSPC || system_errno == EDQUOT || system_errno == EFBIG) return DB_FAULT_FULL;
  if (system_errno == EROFS || system_errno == EACCES) return DB_FAULT_READ_ONLY;
  return DB_FAULT_IO;
}

// Notes why the last statement failed; returns false for the caller's convenience.
bool note_fault() {
  if (!store.db) {
    store.fault = DB_FAULT_IO;
    store.error = "no database";
    return false;
  }
  store.fault = fault_of(sqlite3_extended_errcode(store.db), sqlite3_system_errno(store.db));
  if (store.fault == DB_FAULT_NONE) store.fault = DB_FAULT_IO;
  store.error = sqlite3_errmsg(store.db);
  if (store.fault == DB_FAULT_FULL) store.error += " (the disk is full)";
  if (store.fault == DB_FAULT_DAMAGED) store.damage_seen = true;
  return false;
}

const char* fault_words(DbFault fault) {
  switch (fault) {
    case DB_FAULT_BUSY: return "another program holds it";
    case DB_FAULT_FULL: return "the disk is full";
    case DB_FAULT_READ_ONLY: return "it cannot be written";
    case DB_FAULT_DAMAGED: return "it is damaged";
    default: return "the disk failed";
  }
}

enum OpenResult { OPENED, DAMAGED, NEWER, UNUSABLE, FOREIGN };

// A path as an SQLite URI's: the characters a URI gives a meaning to are escaped.
std::string uri_of(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < ' ' || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else uri += (char)c;
  }
  return uri + "?" + query;
}

// Read only, as if no other program could change it: no lock taken and no journal opened, so nothing is
// made beside the file and not one byte of it changes.
const char* const UNTOUCHED = "mode=ro&immutable=1";

std::set<std::string> names_in(sqlite3* db, const char* schema_table) {
  std::set<std::string> names;
  sqlite3_stmt* q = nullptr;
  const std::string sql = std::string("SELECT name FROM ") + schema_table + " WHERE name NOT LIKE 'sqlite_%'";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) return {"?"};
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) names.insert((const char*)sqlite3_column_text(q, 0));
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) return {"?"};  // unreadable: no name of ours
  return names;
}

// Every table and index the schema's steps make, found by running them on a database in memory.
std::set<std::string> schema_names() {
  sqlite3* mem = nullptr;
  std::set<std::string> names;
  if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    for (int v = 0; v < store.hooks.schema.count; v++) sqlite3_exec(mem, store.hooks.schema.steps[v], nullptr, nullptr, nullptr);
    names = names_in(mem, "sqlite_schema");
  }
  sqlite3_close_v2(mem);
  return names;
}

long be32(const unsigned char* b) {
  return (long)(int32_t)((uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | (uint32_t)b[3]);
}

// Before the file is opened to be written: is it ours? Its header says (the application id), else its
// tables do; a file that is no database at all, or unreadable, is damaged.
OpenResult judge_file(std::string& why) {
  unsigned char header[100];
  std::FILE* f = std::fopen(store.path.c_str(), "rb");
  if (!f) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    return UNUSABLE;
  }
  const size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
    why = "no database";
    return DAMAGED;
  }
  const long app = be32(header + 68), version = be32(header + 60);
  if (app == store.hooks.application_id) return OPENED;
  if (app != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "a database of another program (application id %ld)", app);
    why = text;
    return FOREIGN;
  }
  sqlite3* peek = nullptr;
  std::set<std::string> names = {"?"};
  if (sqlite3_open_v2(uri_of(store.path, UNTOUCHED).c_str(), &peek, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
    names = names_in(peek, "sqlite_schema");
  sqlite3_close_v2(peek);
  if (names.count("?")) {
    // Pages still in the journal are not read from outside: the opening's own checks judge the file.
    struct stat st;
    if (stat((store.path + "-wal").c_str(), &st) == 0) return OPENED;
    why = "its tables cannot be read";
    return DAMAGED;
  }
  if (names.empty() && version == 0) return OPENED;  // an empty database: a new profile
  const std::set<std::string> ours = schema_names();
  bool all_ours = version > 0;
  for (const std::string& name : names) all_ours = all_ours && ours.count(name);
  if (all_ours && !names.empty()) return OPENED;  // an older file of ours, stamped when it is brought up to date
  why = "a database of another program (tables this game never makes, user_version " + std::to_string(version) + ")";
  return FOREIGN;
}

// Both the file and its folder (where the journal goes) must take writes, or nothing is opened.
bool writable(std::string& why) {
  const size_t slash = store.path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : store.path.substr(0, slash);
  if (access(store.path.c_str(), F_OK) == 0 && access(store.path.c_str(), R_OK | W_OK) != 0) {
    why = std::string("the file cannot be written: ") + std::strerror(errno);
    return false;
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    why = "its folder cannot be written: " + std::string(std::strerror(errno));
    return false;
  }
  return true;
}

// user_version, -1 with *rc set when it cannot be read.
int read_version(int* rc) {
  DbStatement q("PRAGMA user_version");
  *rc = q.step() == DB_ROW ? SQLITE_OK : sqlite3_errcode(store.db);
  return *rc == SQLITE_OK ? q.column_int(0) : 0;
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
  bool ok = rc == SQLITE_OK && version >= 0;
  for (int v = version; ok && v < schema.count; v++) ok = exec(schema.steps[v]);
  if (ok && version < schema.count) {
    char pragma[48];
    std::snprintf(pragma, sizeof pragma, "PRAGMA user_version = %d", schema.count);
    ok = exec(pragma);
  }
  if (ok && store.hooks.application_id != 0) {
    char pragma[48];
    std::snprintf(pragma, sizeof pragma, "PRAGMA application_id = %d", store.hooks.application_id);
    ok = exec(pragma);
  }
  if (ok && exec("COMMIT")) return OPENED;
  const int error = sqlite3_errcode(store.db);
  why = sqlite3_errmsg(store.db);
  exec("ROLLBACK");
  return is_damage(error) ? DAMAGED : UNUSABLE;
}

// The whole file is read (quick_check) only when it may be damaged: every page of a large profile takes
// longer than the rest of the start. A clean close leaves beside the file a note of the file as it was
// closed (its size, times and inode); an opening that finds the note, the file unchanged since, and no
// journal left behind trusts it. A game killed or a machine stopped leaves no note (each opening removes
// it) or a journal; a file changed by anything else after the close no longer matches it (the change
// time cannot be set back); a damaged page met while playing writes no note. Damage that comes with no
// write at all (a failing disk) is still found by SQLite as it reads, and the next opening checks.
std::string closed_note_path() { return store.path + "-closed"; }

std::string file_identity(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return "";
  char text[160];
  std::snprintf(text, sizeof text, "kentouki closed %lld %lld.%09ld %lld.%09ld %llu\n", (long long)st.st_size,
                (long long)st.st_mtim.tv_sec, (long)st.st_mtim.tv_nsec, (long long)st.st_ctim.tv_sec,
                (long)st.st_ctim.tv_nsec, (unsigned long long)st.st_ino);
  return text;
}

bool closed_cleanly() {
  struct stat st;
  if (stat((store.path + "-wal").c_str(), &st) == 0 && st.st_size > 0) return false;
  std::FILE* f = std::fopen(closed_note_path().c_str(), "rb");
  if (!f) return false;
  char note[160] = {};
  const size_t got = std::fread(note, 1, sizeof note - 1, f);
  std::fclose(f);
  const std::string now = file_identity(store.path);
  return !now.empty() && std::string(note, got) == now;
}

void write_closed_note() {
  const std::string note = file_identity(store.path);
  if (note.empty()) return;
  std::FILE* f = std::fopen(closed_note_path().c_str(), "wb");
  if (!f) return;
  const bool written = std::fwrite(note.data(), 1, note.size(), f) == note.size();
  if (std::fclose(f) != 0 || !written) unlink(closed_note_path().c_str());
}

OpenResult open_and_check(std::string& why) {
  const bool trusted = closed_cleanly();
  unlink(closed_note_path().c_str());  // written again only by a clean close
  // As a URI, so that a damaged file kept aside can be attached untouched (ATTACH reads URIs only then).
  if (sqlite3_open_v2(uri_of(store.path, "mode=rwc").c_str(), &store.db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    why = store.db ? sqlite3_errmsg(store.db) : "out of memory";
    return UNUSABLE;
  }
  sqlite3_extended_result_codes(store.db, 1);
  sqlite3_busy_timeout(store.db, DB_LOCK_WAIT_MS);
  int rc = SQLITE_OK;
  const int version = read_version(&rc);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(store.db);
    return is_damage(rc) ? DAMAGED : UNUSABLE;
  }
  if (version < 0) {
    why = "a database of another program (user_version " + std::to_string(version) + ")";
    return FOREIGN;
  }
  if (version > store.hooks.schema.count) {
    why = "schema version " + std::to_string(version) + ", this game knows up to " + std::to_string(store.hooks.schema.count);
    return NEWER;
  }
  if (!trusted) {
    whole_checks++;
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
  unlink(closed_note_path().c_str());
  return true;
}

// Identifiers here come from the files' own schemas: quoted, so no name can end the statement.
std::string quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::vector<std::string> columns_of(const char* schema, const std::string& table) {
  std::vector<std::string> columns;
  const std::string sql = std::string("SELECT name FROM pragma_table_info(?1, ?2)");
  DbStatement q(sql.c_str());
  q.bind(1, table);
  q.bind(2, std::string(schema));
  while (q.step() == DB_ROW)
    if (const char* c = q.column_text(0)) columns.push_back(c);
  return columns;
}

// The rows still readable of one table, in rowid order; past a page that cannot be read, the reading
// starts again further on, by leaps that double. Read whole before any is written: a damaged page met
// inside a transaction would roll it back.
long recover_table(const std::string& table) {
  const std::vector<std::string> ours = columns_of("main", table), theirs = columns_of("old", table);
  std::string names, marks;
  int count = 0;
  for (const std::string& c : ours) {
    if (std::find(theirs.begin(), theirs.end(), c) == theirs.end()) continue;
    names += (count ? ", " : "") + quoted(c);
    marks += (count ? ", ?" : "?") + std::to_string(count + 1);
    count++;
  }
  if (count == 0) return 0;
  const std::string read_sql = "SELECT rowid, " + names + " FROM old." + quoted(table) + " WHERE rowid > ?1 ORDER BY rowid";
  const std::string write_sql = "INSERT OR IGNORE INTO main." + quoted(table) + "(" + names + ") VALUES(" + marks + ")";
  std::vector<sqlite3_value*> values;  // `count` a row
  long copied = 0;
  // A batch read is written in a transaction of its own, with no read of the old file under way.
  const auto write_batch = [&]() {
    sqlite3_stmt* write = nullptr;
    if (!values.empty() && exec("BEGIN IMMEDIATE")) {
      long batch = 0;
      if (sqlite3_prepare_v2(store.db, write_sql.c_str(), -1, &write, nullptr) == SQLITE_OK)
        for (size_t row = 0; row + count <= values.size(); row += count) {
          for (int i = 0; i < count; i++) sqlite3_bind_value(write, i + 1, values[row + i]);
          if (sqlite3_step(write) == SQLITE_DONE && sqlite3_changes(store.db) > 0) batch++;
          sqlite3_reset(write);
        }
      sqlite3_finalize(write);
      if (exec("COMMIT")) copied += batch;
      else exec("ROLLBACK");
    }
    for (sqlite3_value* v : values) sqlite3_value_free(v);
    values.clear();
  };
  constexpr size_t BATCH_ROWS = 4096;
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(store.db, read_sql.c_str(), -1, &read, nullptr) == SQLITE_OK) {
    sqlite3_int64 after = INT64_MIN;
    sqlite3_int64 leap = 1;
    while (true) {
      sqlite3_reset(read);
      sqlite3_bind_int64(read, 1, after);
      int rc = SQLITE_DONE;
      size_t rows = 0;
      while (rows < BATCH_ROWS && (rc = sqlite3_step(read)) == SQLITE_ROW) {
        leap = 1;
        after = sqlite3_column_int64(read, 0);
        for (int i = 0; i < count; i++) values.push_back(sqlite3_value_dup(sqlite3_column_value(read, i + 1)));
        rows++;
      }
      sqlite3_reset(read);
      write_batch();
      if (rows == BATCH_ROWS) continue;
      if (rc == SQLITE_DONE || leap > ((sqlite3_int64)1 << 40)) break;
      if (after == INT64_MIN) after = 0;  // the first page unreadable: our rowids begin at 1
      after = after > INT64_MAX - leap ? INT64_MAX : after + leap;
      leap *= 2;
    }
  }
  sqlite3_finalize(read);
  return copied;
}

// What can still be read of a damaged file kept aside goes into the new one: each table of the schema's
// that the old file has, the columns both have.
void recover_from(const std::string& aside) {
  DbStatement attach("ATTACH DATABASE ?1 AS old");
  attach.bind(1, uri_of(aside, UNTOUCHED));
  if (attach.step() == DB_DONE) {
    std::set<std::string> tables;
    {
      DbStatement q("SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
      while (q.step() == DB_ROW)
        if (const char* t = q.column_text(0)) tables.insert(t);
    }
    for (const std::string& t : tables) store.recovered[t] = recover_table(t);
    exec("DETACH DATABASE old");
  }
  if (store.recovered.empty()) store.recovered["?"] = 0;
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
  const bool exists = stat(store.path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    give_up("not a regular file", DB_FAULT_READ_ONLY);
    return false;
  }
  if (!writable(why)) {
    give_up(why, DB_FAULT_READ_ONLY);
    return false;
  }
  OpenResult r = exists && st.st_size > 0 ? judge_file(why) : OPENED;
  if (r == FOREIGN) {
    std::fprintf(stderr, "kentouki: the profile %s is not this game's (%s); it is left as it is and nothing is stored\n",
                 printable_excerpt(store.path).c_str(), why.c_str());
    store.notice = tr_later("記録ファイルはほかのプログラムのファイルなので、触れずに記録なしで続けます");
    return false;
  }
  if (r == UNUSABLE) {
    give_up(why);
    return false;
  }
  if (r == OPENED) r = open_and_check(why);
  if (r == FOREIGN) {
    close_db();
    std::fprintf(stderr, "kentouki: the profile %s is not this game's (%s); nothing is stored\n",
                 printable_excerpt(store.path).c_str(), why.c_str());
    store.notice = tr_later("記録ファイルはほかのプログラムのファイルなので、触れずに記録なしで続けます");
    return false;
  }
  if (r == DAMAGED) {
    close_db();
    std::string aside;
    if (!move_aside(aside)) {
      give_up("damaged (" + why + "), and it cannot be moved aside", DB_FAULT_DAMAGED);
      return false;
    }
    r = open_and_check(why);
    if (r == OPENED) recover_from(aside);
    long rows = 0;
    for (const auto& [table, n] : store.recovered) rows += n;
    std::fprintf(stderr,
                 "kentouki: the profile %s was damaged or no database (%s); it is kept as %s and a new one begins"
                 " with the %ld rows still readable\n",
                 printable_excerpt(store.path).c_str(), why.c_str(), printable_excerpt(aside).c_str(), rows);
    store.notice = tr_later("記録ファイルが壊れていたため、別の名前で残して新しく始めました");
  }
  if (r == NEWER) {
    std::fprintf(stderr, "kentouki: the profile %s is from a newer version of the game (%s); it is left as it is and nothing is stored\n",
                 printable_excerpt(store.path).c_str(), why.c_str());
    store.notice = tr_later("記録ファイルが新しい版のゲームのものなので、記録しません");
    close_db();
    return false;
  }
  if (r != OPENED) {
    note_fault();
    const DbFault fault = store.db ? store.fault : DB_FAULT_IO;
    give_up(fault == DB_FAULT_FULL ? why + ": " + fault_words(fault) : why, fault);
    return false;
  }
  return true;
}

void db_close() {
  store.later = false;  // never opened: nothing to close
  if (store.db && store.hooks.before_close) store.hooks.before_close();
  const bool was_open = store.db != nullptr;
  close_db();
  if (was_open && !store.damage_seen) write_closed_note();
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

void db_set_notice(const std::string& id) { store.notice = id; }

long db_recovered(const std::string& table) {
  if (store.recovered.empty()) return -1;
  const auto n = store.recovered.find(table);
  return n == store.recovered.end() ? 0 : n->second;
}

const char* db_fault_notice(DbFault fault) {
  switch (fault) {
    case DB_FAULT_BUSY: return tr_later("ほかのプログラムが記録ファイルを使っているため、記録できません");
    case DB_FAULT_FULL: return tr_later("ディスクがいっぱいのため、記録できません");
    case DB_FAULT_READ_ONLY: return tr_later("記録ファイルに書き込めないため、記録なしで続けます");
    case DB_FAULT_DAMAGED: return tr_later("記録ファイルが壊れているため、記録なしで続けます");
    default: return tr_later("記録を保存できません。記録なしで続けます");
  }
}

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
  note_fault();
  give_up(what + ": " + store.error, store.fault);
}

bool db_try_begin() {
  store.fault = DB_FAULT_NONE;
  store.error.clear();
  return exec("BEGIN IMMEDIATE") || note_fault();
}

bool db_try_commit() {
  if (exec("COMMIT")) return true;
  note_fault();
  exec("ROLLBACK");
  return false;
}

// The failed statement's error is the connection's last: noted before the rollback replaces it.
void db_try_rollback() {
  if (store.fault == DB_FAULT_NONE) note_fault();
  exec("ROLLBACK");
}

DbFault db_fault() { return store.fault; }
std::string db_error() { return store.error.empty() ? std::string(fault_words(store.fault)) : store.error; }

void db_wait_for_locks(int ms) {
  if (store.db) sqlite3_busy_timeout(store.db, ms);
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

int store_whole_checks() { return whole_checks; }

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
  if (is_damage(rc)) store.damage_seen = true;
  return rc == SQLITE_ROW ? DB_ROW : rc == SQLITE_DONE ? DB_DONE : DB_ERROR;
}
bool DbStatement::run() {
  const DbStep rc = step();
  sqlite3_reset(STMT);
  return rc == DB_DONE;
}
bool DbStatement::is_null(int column) { return sqlite3_column_type(STMT, column) == SQLITE_NULL; }
bool DbStatement::is_integer(int column) { return sqlite3_column_type(STMT, column) == SQLITE_INTEGER; }
int DbStatement::column_int(int column) { return sqlite3_column_int(STMT, column); }
long long DbStatement::column_int64(int column) { return sqlite3_column_int64(STMT, column); }
double DbStatement::column_double(int column) { return sqlite3_column_double(STMT, column); }
const char* DbStatement::column_text(int column) { return (const char*)sqlite3_column_text(STMT, column); }
