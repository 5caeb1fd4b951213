// The browser build's frame loop and the summary line the page's tests read.
#include "shell/web/browser_loop.h"

#include <string>

#include "platform/web/browser.h"
#include "shell/shell.h"

void run_in_browser() { platform_run_in_browser(run_frame, game_end); }

// Called by the page (window.kentouki.summary()): the line a headless run prints at its end.
extern "C" const char* kt_summary() {
  static std::string line;
  line = run_summary(frames_presented());
  return line.c_str();
}
