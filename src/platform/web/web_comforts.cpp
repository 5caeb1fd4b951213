// The desktop comforts in a browser: sound level through the page's master gain; full screen is the
// browser's own (its F11); the data is in the page's package at the root.
#include <emscripten.h>

#include <algorithm>

#include "platform/data_folder.h"
#include "platform/platform.h"

EM_JS(void, page_set_volume, (double level), { Module.kt.setVolume(level); });

void toggle_fullscreen() {}

void set_sound_volume(int percent) { page_set_volume(std::clamp(percent, 0, 100) / 100.0); }

bool enter_data_folder(std::string& looked) {
  looked.clear();
  return true;  // the package puts data/ and material/ at /, the working directory
}

std::string installed_locale_folder() { return ""; }  // the package holds locale/ at the root too
