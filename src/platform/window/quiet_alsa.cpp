// Without a sound card libasound prints eight lines of configuration errors before SDL gives up; the
// game says it in one line of its own instead (sdl_audio_open).
#include <dlfcn.h>

#include "platform/window/window_device.h"

static void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa_errors() {
  // SDL loads this same library later; it stays loaded, so the handler stays in place.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA, no noise
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignore_alsa_error);
}
