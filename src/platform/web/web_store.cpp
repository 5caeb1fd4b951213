// The page's profile: the desktop's SQLite store, its file in the browser's IndexedDB through
// Emscripten's IDBFS (mounted at /profile by page.js, copied back after every write), and the small copy of
// its settings in localStorage that lets the title be drawn while IndexedDB is still being read.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/store_copy.h"
#include "platform/web/web_device.h"

EM_JS(void, page_save_profile, (), { Module.kt.saveProfile(); });
// The copy into `text` (at most `size` bytes with its end); -1 when the title must wait for the profile.
EM_JS(int, page_profile_copy, (char* text, int size), {
  const copy = Module.kt.profileCopy;
  if (typeof copy !== 'string' || lengthBytesUTF8(copy) >= size) return -1;
  stringToUTF8(copy, text, size);
  return lengthBytesUTF8(copy);
});
EM_JS(void, page_keep_profile_copy, (const char* text), { Module.kt.keepProfileCopy(UTF8ToString(text)); });
EM_JS(int, page_profile_ready, (), { return Module.kt.profileReady ? 1 : 0; });

std::string web_profile_path(std::string&) { return "/profile/profile.sqlite3"; }

void web_profile_written() { page_save_profile(); }

const char* web_profile_journal() { return "MEMORY"; }

bool web_profile_copy(std::string& copy) {
  static char text[SETTINGS_COPY_MAX + 1];
  const int length = page_profile_copy(text, sizeof text);
  if (length < 0) return false;
  copy.assign(text, length);
  return true;
}

void web_profile_keep_copy(const std::string& copy) { page_keep_profile_copy(copy.c_str()); }

bool web_profile_ready() { return page_profile_ready() != 0; }

// window.kentouki.runs(): the runs stored, -1 without a profile.
extern "C" EMSCRIPTEN_KEEPALIVE long kt_run_count() { return plat.run_count ? plat.run_count() : -1; }
