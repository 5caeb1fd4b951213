// The native backend set: a window for players, the headless backend when asked for.
#include "platform/backend.h"
#include "platform/window/window_backend.h"

const PlatformBackend* platform_backend_for(const PlatformOptions& options) {
  return options.headless ? &headless_backend : &window_backend;
}
