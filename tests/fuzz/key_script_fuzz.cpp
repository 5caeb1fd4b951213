// libFuzzer target for key scripts: any bytes as the text of a --keys file, then a few frames of it.
#include <cstdint>
#include <string>

#include "platform/control.h"
#include "platform/platform.h"
#include "shell/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlatformOptions headless;
  headless.headless = true;
  platform_configure(headless);  // no scheduled keys, frame 0
  std::string text(reinterpret_cast<const char*>(data), size), error;
  bool ok = parse_key_script(text, "fuzz.keys", error);
  // A refusal says why, in a message that echoes an excerpt, never the input.
  if (ok != error.empty()) __builtin_trap();
  if (error.size() > 300) __builtin_trap();
  char keys[256];
  for (int frame = 0; frame < 8; frame++) {
    key_snapshot(keys);
    for (char k : keys)
      if (k != 0 && k != 1) __builtin_trap();
  }
  return 0;
}
