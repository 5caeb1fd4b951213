// The data-folder search: environment, the installed folder beside the program, the working directory.
#include "platform/data_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

// Set by the install rules; the layout of a /usr or /usr/local install.
#ifndef KENTOUKI_SHARE_FROM_PROGRAM
#define KENTOUKI_SHARE_FROM_PROGRAM "../share/games/kentouki"
#endif
#ifndef KENTOUKI_LOCALE_FROM_PROGRAM
#define KENTOUKI_LOCALE_FROM_PROGRAM "../share/locale"
#endif

namespace fs = std::filesystem;

// The error_code overload turns a missing or unreadable path into false instead of an exception,
// so the search moves on to the next place.
static bool holds_data(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "data", ec);
}

// Changes the working directory of the whole process, so relative paths opened afterwards resolve
// inside dir.
static bool enter(const fs::path& dir) {
  std::error_code ec;
  fs::current_path(dir, ec);
  return !ec;
}

bool enter_data_folder(std::string& looked) {
  looked.clear();
  const char* env = std::getenv("KENTOUKI_DATA_DIR");
  if (env && *env) {
    if (holds_data(env) && enter(env)) return true;
    std::fprintf(stderr, "kentouki: KENTOUKI_DATA_DIR=%s holds no data/ folder; looking further\n", env);
    looked = std::string("KENTOUKI_DATA_DIR (") + env + "), ";
  } else {
    looked = "KENTOUKI_DATA_DIR (not set), ";
  }

  std::error_code ec;
  // Where this link cannot be read, the installed folder is skipped and not named in looked.
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // With the default macro, a program at /usr/bin/x gives /usr/bin/../share/games/kentouki,
    // folded to /usr/share/games/kentouki.
    fs::path installed = (program.parent_path() / KENTOUKI_SHARE_FROM_PROGRAM).lexically_normal();
    if (holds_data(installed) && enter(installed)) return true;
    looked += installed.string() + ", ";
  }

  // Read only for the message; a match here needs no change of folder.
  fs::path here = fs::current_path(ec);
  if (holds_data(".")) return true;
  looked += "the current folder (" + here.string() + ")";
  return false;
}

// Builds the path from the program's location without checking that the folder exists; "" means
// only that the program's link could not be read.
std::string installed_locale_folder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  return (program.parent_path() / KENTOUKI_LOCALE_FROM_PROGRAM).lexically_normal().string();
}
