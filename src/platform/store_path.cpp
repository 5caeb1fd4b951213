// The desktop's profile: $XDG_DATA_HOME/kentouki/profile.sqlite3 (~/.local/share when unset).
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/store_device.h"

// mkdir -p, private to the player: the profile holds what they typed.
static bool make_folders(const std::string& path, std::string& why) {
  for (size_t i = 1; i <= path.size(); i++) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      why = part + ": " + std::strerror(errno);
      return false;
    }
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = path + ": not a folder";
    return false;
  }
  return true;
}

std::string store_default_path(std::string& why) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string folder;
  // The XDG rules: a relative XDG_DATA_HOME is to be ignored.
  if (data && data[0] == '/') folder = data;
  else if (home && home[0] == '/') folder = std::string(home) + "/.local/share";
  else {
    why = "neither XDG_DATA_HOME nor HOME names a folder";
    return "";
  }
  folder += "/kentouki";
  if (!make_folders(folder, why)) return "";
  return folder + "/profile.sqlite3";
}

void store_written() {}

const char* store_journal_mode() { return "WAL"; }
