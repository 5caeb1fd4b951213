// The languages the browser asks for (navigator.languages, most wanted first).
#include <emscripten.h>

#include <sstream>

#include "platform/platform.h"

EM_JS(void, page_languages, (char* out, int size), {
  const list =
      navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  stringToUTF8(list.join(' '), out, size);
});

std::vector<std::string> device_languages() {
  char joined[512];
  page_languages(joined, sizeof joined);
  std::vector<std::string> codes;
  std::istringstream words(joined);
  for (std::string tag; words >> tag;) {
    const std::string code = language_code(tag.c_str());
    if (!code.empty()) codes.push_back(code);
  }
  return codes;
}
