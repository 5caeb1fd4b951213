#include "support/sql_text.h"

#include <sqlite3.h>

std::string sql_text(const std::string& path, const std::string& query, bool writable) {
  sqlite3* db = nullptr;
  const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  std::string out;
  char* error = nullptr;
  sqlite3_exec(
      db, query.c_str(),
      [](void* o, int n, char** values, char**) {
        std::string& text = *static_cast<std::string*>(o);
        for (int i = 0; i < n; i++) text += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        text += "\n";
        return 0;
      },
      &out, &error);
  if (error) out += std::string("error: ") + error;
  sqlite3_free(error);
  sqlite3_close(db);
  return out;
}
