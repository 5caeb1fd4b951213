// The player's profile as the platform keeps it: one SQLite database file, opened with the schema the
// game hands in, read and written through statements with bound parameters. What the tables mean is the
// game's (src/progress/); store_sqlite.cpp holds the engine's side. Nothing here ever stops the game: a
// profile that cannot be used is said so once (stderr and db_notice) and the game goes on without storing.
#pragma once
#include <map>
#include <string>

// Step n brings a database from version n - 1 to n (PRAGMA user_version). A released step never changes.
struct DbSchema {
  const char* const* steps = nullptr;
  int count = 0;
};
// What a device that keeps a small copy of the profile holds (store_copy.h): rows by name.
using DbCopy = std::map<std::string, std::string>;
// The game's part in opening and closing: its schema, the write owed before the file closes (a run
// still open ends), and the rows the device's copy should hold now, read from the database.
struct DbHooks {
  DbSchema schema;
  // Stamped in the file's header (PRAGMA application_id): a file with another id is another program's.
  int application_id = 0;
  void (*before_close)() = nullptr;
  DbCopy (*copy_rows)() = nullptr;
};

// Opens the database at `path` ("" : the player's own, $XDG_DATA_HOME/kentouki/profile.sqlite3 on the
// desktop, the page's storage in the browser), made on first use and brought up to the schema's last
// step. A file that is no database or a damaged one is moved aside to <path>.broken-<time> and a new one
// started with the rows still readable copied over (db_recovered); one whose version is past the schema's
// (a newer game's), another program's database (another application_id, or tables the schema never makes)
// and one that cannot be written are left as they are, nothing made beside them. An older file of the
// schema's with no application_id yet is stamped. False when nothing will be stored.
bool db_open(const std::string& path, const DbHooks& hooks);
// As db_open, but where the device keeps a copy (the browser), the player's own profile ("") is left
// for db_settle: until then db_from_copy is true and reads answer from the copy, and db_ready opens it
// (or, while its files are still coming, says there is nothing to read).
bool db_open_later(const std::string& path, const DbHooks& hooks);
// Opens a profile left for later once the device has its files in; true when the copy's rows turned out
// to differ from the database's, and the caller should read them again.
bool db_settle();
void db_close();   // the hooks' last write first
// The open profile closed and kept beside itself under a dated name (profile-20270103-214930.sqlite3),
// and a new one begun at its place with the same hooks; false and why when it cannot be (the old one is
// then opened again).
bool db_start_anew(std::string& kept_as, std::string& why);
bool db_active();  // a database is open and writable, or left for later
// Opens a database left for later if it can be; then true when one is open to read and write.
bool db_ready();
// The message for the player when the profile could not be used as it was ("" when all is well): its
// Japanese message id, to be shown through tr() in the language of the moment.
const std::string& db_notice();

// Rows of `table` copied from a damaged file into the new one at the last opening; -1 when none was.
long db_recovered(const std::string& table);

// Left for later: the copy's row of that name, null when it has none.
bool db_from_copy();
const std::string* db_copy_row(const std::string& name);
// After a write that changes what the copy holds: the device gets the hooks' rows if they changed.
void db_keep_copy();

// A statement failed: said once (with the engine's message), the database is closed and the game goes on.
void db_give_up(const std::string& what);
// A transaction of writes, `what` naming it for the message when it fails: a failed begin is given up, a
// failed commit or a db_rollback rolls back and gives up.
bool db_begin(const char* what);
bool db_commit(const char* what);
void db_rollback(const char* what);
// Why the last failed statement failed, for a writer that tries again later.
enum DbFault { DB_FAULT_NONE, DB_FAULT_BUSY, DB_FAULT_FULL, DB_FAULT_READ_ONLY, DB_FAULT_DAMAGED, DB_FAULT_IO };
// A transaction that, failing, is rolled back and kept open to try again: false and db_fault says why.
bool db_try_begin();
bool db_try_commit();
void db_try_rollback();
DbFault db_fault();
std::string db_error();  // the engine's message for it
// How long a statement waits for a lock unless told otherwise.
constexpr int DB_LOCK_WAIT_MS = 5000;
// How long a statement waits for another program's lock: the frame's writes wait not at all, the last
// ones before closing a few seconds.
void db_wait_for_locks(int ms);
// The message id for the player naming a fault.
const char* db_fault_notice(DbFault fault);
// Sets db_notice (a message id) when none is shown yet.
void db_set_notice(const std::string& id);
// Every write outside a transaction is followed by this (the device keeps the file, the browser's storage).
void db_written();
long long db_last_insert_id();
// Now as ISO 8601 UTC text ("2027-01-03T20:50:54Z"), which sorts as time does; store_pin_clock fixes it.
std::string db_now();

enum DbStep { DB_ROW, DB_DONE, DB_ERROR };
// One prepared statement, finalized however the caller leaves. Parameters and columns count as SQLite's:
// ?1 is bound by 1, the first column is 0.
class DbStatement {
 public:
  explicit DbStatement(const char* sql);
  ~DbStatement();
  DbStatement(const DbStatement&) = delete;
  DbStatement& operator=(const DbStatement&) = delete;
  bool ok() const { return s != nullptr; }
  void bind(int i, long long v);
  void bind(int i, int v) { bind(i, (long long)v); }
  void bind(int i, double v);
  void bind(int i, const std::string& v);
  void bind_null(int i);
  DbStep step();
  bool run();  // a statement that returns no rows, ready to be bound and run again
  bool is_null(int column);
  bool is_integer(int column);  // stored as an integer (not text, a real or NULL)
  int column_int(int column);
  long long column_int64(int column);
  double column_double(int column);
  const char* column_text(int column);  // null for NULL; valid until the next step

 private:
  void* s = nullptr;
};
