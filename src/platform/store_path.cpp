// Where the profile lives: the device's own place, or the desktop's $XDG_DATA_HOME/kentouki/profile.sqlite3
// (~/.local/share when unset).
#include "platform/platform_internal.h"
#include "platform/store_device.h"

std::string store_default_path(std::string& why) {
  if (plat_device().profile_path) return plat_device().profile_path(why);
  const std::string folder = player_data_folder(why);
  if (folder.empty() || !make_folder(folder, why)) return "";
  return folder + "/profile.sqlite3";
}

void store_written() {
  if (plat_device().profile_written) plat_device().profile_written();
}

const char* store_journal_mode() { return plat_device().profile_journal ? plat_device().profile_journal() : "WAL"; }
