// The languages the browser asks for (navigator.languages, most wanted first).
#include <emscripten.h>

#include <cstring>

#include "platform/platform.h"
#include "platform/web/web_device.h"

EM_JS(void, page_languages, (char* out, int size), {
  const list =
      navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  stringToUTF8(list.join(' '), out, size);
});

std::vector<std::string> web_languages() {
  char joined[512];
  page_languages(joined, sizeof joined);
  std::vector<std::string> codes;
  // The page joins the tags with spaces.
  for (char* tag = std::strtok(joined, " "); tag; tag = std::strtok(nullptr, " ")) {
    const std::string code = language_code(tag);
    if (!code.empty()) codes.push_back(code);
  }
  return codes;
}
