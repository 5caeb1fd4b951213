// What the device's small copy of the profile holds (platform/store_copy.h gives its form): the
// settings' rows, and a row for each letter stage cleared in a mode, so that the title can be drawn
// with its stars before the profile opens.
#pragma once
#include <string>

#include "platform/platform.h"

// The name under which a stage cleared in a mode is kept ("cleared.STAGE.MODE").
std::string settings_copy_cleared(int stage, int normal_mode);
// The copy the title would need now, from the profile itself.
DbCopy settings_copy_rows();
