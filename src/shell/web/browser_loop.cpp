// The browser build's frame loop and the summary line the page's tests read.
#include "shell/web/browser_loop.h"

#include <string>

#include "platform/web/browser.h"
#include "shell/shell.h"
#include "shell/state_dump.h"

// --frames ends a browser run too, so a test can set it beside a headless run of the same length.
static bool browser_frame() {
  if (run_options.frames >= 0 && frames_presented() >= run_options.frames) return false;
  return run_frame();
}

void run_in_browser() { platform_run_in_browser(browser_frame, game_end); }

// Called by the page (window.kentouki.summary()): the line a headless run prints at its end.
extern "C" const char* kt_summary() {
  static std::string line;
  line = run_summary(frames_presented());
  return line.c_str();
}

// Called by the page (window.kentouki.dump()): what --dump-state writes at the end of a run, now.
extern "C" const char* kt_state_json() {
  static std::string json;
  json = state_json(frames_presented());
  return json.c_str();
}
