// The player's own files beside the profile: the folders of their data, a folder's files, the files the
// game writes for them to take away, and a download where the device offers one.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform_internal.h"

// mkdir -p, private to the player: what they typed is kept there.
bool make_folder(const std::string& path, std::string& why) {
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

std::string player_data_folder(std::string& why) {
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
  return folder + "/kentouki";
}

std::string player_folder(const char* name, bool make, std::string& why) {
  std::string folder = player_data_folder(why);
  if (folder.empty()) return "";
  folder += std::string("/") + name;
  if (make && !make_folder(folder, why)) return "";
  struct stat st;
  if (!make && (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    why = folder + ": no such folder";
    return "";
  }
  return folder;
}

std::vector<std::string> folder_files(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    struct stat st;
    if (lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool platform_offers_download() { return plat_device().download != nullptr; }

bool offer_download(const std::string& name, const std::string& bytes, std::string& why) {
  if (!plat_device().download) {
    why = "this device offers no download";
    return false;
  }
  return plat_device().download(name, bytes, why);
}
