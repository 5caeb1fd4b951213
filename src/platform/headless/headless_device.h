// The headless device: a picture in memory, a fake clock, no window and no sound device.
#pragma once
#include "platform/device.h"

extern const PlatformDevice headless_device;
