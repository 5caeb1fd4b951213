// The small copy of the profile that a device may keep where it reads at once (the page's localStorage),
// so that the title can be drawn before the profile opens: the settings' rows and the stages cleared,
// one "name=value" a line under a first line naming the form. The profile stays the one source: the copy
// is written from it and replaced whenever the two differ.
#pragma once
#include <cstddef>
#include <string>

#include "platform/database.h"

using SettingsCopy = DbCopy;
constexpr std::size_t SETTINGS_COPY_MAX = 4096;  // bytes of the whole text, first line included
constexpr int SETTINGS_COPY_ROWS = 64;

// The copy's text; rows whose name or value the form cannot hold are left out.
std::string format_settings_copy(const SettingsCopy& rows);
// False, with `rows` empty, for any text not wholly in the form: damaged, cut short, too long, another's.
bool parse_settings_copy(const std::string& text, SettingsCopy& rows);
