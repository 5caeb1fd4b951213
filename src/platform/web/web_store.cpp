// The page's profile: the desktop's SQLite store, its file in the browser's IndexedDB through
// Emscripten's IDBFS (mounted at /profile by page.js before the start, copied back after every write).
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/web_device.h"

EM_JS(void, page_save_profile, (), { Module.kt.saveProfile(); });

std::string web_profile_path(std::string&) { return "/profile/profile.sqlite3"; }

void web_profile_written() { page_save_profile(); }

const char* web_profile_journal() { return "MEMORY"; }

// window.kentouki.runs(): the runs stored, -1 without a profile.
extern "C" EMSCRIPTEN_KEEPALIVE long kt_run_count() { return store_run_count(); }
