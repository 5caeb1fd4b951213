// The language the desktop's locale asks for: the first of LC_ALL, LC_MESSAGES and LANG that is set
// decides, as it does for every program's messages.
#include <cstdlib>

#include "platform/platform.h"

std::vector<std::string> device_languages() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const std::string code = language_code(value);
    if (code.empty()) return {};  // C or POSIX: no language asked for
    return {code};
  }
  return {};
}
