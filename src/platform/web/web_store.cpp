// The page's profile: the desktop's SQLite store, its file in the browser's IndexedDB through
// Emscripten's IDBFS (mounted at /profile by page.js before the start, copied back after every write).
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/store_device.h"

EM_JS(void, page_save_profile, (), { Module.kt.saveProfile(); });

std::string store_default_path(std::string&) { return "/profile/profile.sqlite3"; }

void store_written() { page_save_profile(); }

const char* store_journal_mode() { return "MEMORY"; }

// window.kentouki.runs(): the runs stored, -1 without a profile.
extern "C" EMSCRIPTEN_KEEPALIVE long kt_run_count() { return store_run_count(); }
