// The settings in the profile: each by its name, as text a player can read (docs/profile.md).
#pragma once
#include <string>

#include "shared/settings.h"

// Reads every setting the command line did not give; unknown values leave the start value.
void load_settings();
// Reads them again from a profile that has changed since: one it no longer holds goes back to its value
// before the first reading.
void reload_settings();
// Writes the setting's current value (and from now on it is the player's, not the command line's).
void remember_setting(Setting which);
// Writes every setting the player has (all but those the command line gave), as into a new profile.
void remember_all_settings();
// Settings by name; `fallback` when unset or when no profile is open. Writing one stores it at once.
// Left for later, the device's copy answers (platform/database.h).
std::string store_setting(const char* name, const std::string& fallback);
void store_put_setting(const char* name, const std::string& value);
// A setting whose write failed is kept (and read back) until it is written: tried again with the waves
// owed (profile_runs.cpp), waiting up to `wait_ms` for a lock; true when none is owed.
bool write_owed_settings(int wait_ms);
bool settings_are_owed();
void say_owed_settings();  // what could not be written is said once, and dropped
void reset_settings_store_state();
