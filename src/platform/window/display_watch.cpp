#include "platform/window/display_watch.h"

#include <unistd.h>

#include <cstdio>

#include "platform/platform_internal.h"

// Last: Xlib's macros (KeyPress, None) would rename the game's own names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

Window x_window = 0;
bool* window_closed = nullptr;
XErrorHandler earlier_errors = nullptr;
XIOErrorHandler earlier_io_errors = nullptr;

// Our window destroyed by another program: every later request on it fails, and the game ends as if it
// had been closed. Any other error is Xlib's (or SDL's) to handle.
int on_error(Display* display, XErrorEvent* error) {
  if (x_window != 0 && error->resourceid == x_window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    *window_closed = true;
    return 0;
  }
  return earlier_errors ? earlier_errors(display, error) : 0;
}

// The X server gone: Xlib ends the program once this returns, so the wave is stored first.
[[noreturn]] int on_connection_lost(Display*) {
  std::fprintf(stderr, "kentouki: the display is gone; the game ends\n");
  if (plat.lost_display) plat.lost_display();
  _exit(1);
}

}  // namespace

void watch_display(SDL_Window* window, bool* closed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  x_window = info.info.x11.window;
  window_closed = closed;
  earlier_errors = XSetErrorHandler(on_error);
  earlier_io_errors = XSetIOErrorHandler(on_connection_lost);
}

void unwatch_display() {
  if (!x_window) return;
  XSetErrorHandler(earlier_errors);
  XSetIOErrorHandler(earlier_io_errors);
  x_window = 0;
}
