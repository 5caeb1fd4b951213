// The native device set: a window for players, the headless device when asked for.
#include "platform/headless/headless_device.h"
#include "platform/window/window_device.h"

const PlatformDevice* platform_device_for(const PlatformOptions& options) {
  return options.headless ? &headless_device : &window_device;
}
