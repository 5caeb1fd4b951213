// Reads a profile back the way the tests compare it: the rows of a query as "a|b|c" lines.
#pragma once
#include <string>

// Runs `query` on the database file at `path`, outside the store. Opened read-only unless `writable`
// (a test that makes an older profile by hand); "cannot open" when it cannot be, and a failing
// statement's message after the rows it gave.
std::string sql_text(const std::string& path, const std::string& query, bool writable = false);
