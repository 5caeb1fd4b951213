// The copy's form, kept strict so the page's check (page.js, COPY_FORM) and this reader agree on every text:
// names of 1 to 32 of a-z 0-9 _ . and values of up to 64 printable ASCII characters.
#include "platform/store_copy.h"

#include <cstdio>

namespace {

const std::string FIRST_LINE = "kentouki-settings 1\n";

bool name_fits(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) return false;
  return true;
}

bool value_fits(const std::string& value) {
  if (value.size() > 64) return false;
  for (char c : value)
    if (c < ' ' || c > '~') return false;
  return true;
}

}  // namespace

std::string format_settings_copy(const SettingsCopy& rows) {
  std::string text = FIRST_LINE;
  int count = 0;
  for (const auto& [name, value] : rows) {
    const std::string line = name + "=" + value + "\n";
    if (!name_fits(name) || !value_fits(value) || count == SETTINGS_COPY_ROWS ||
        text.size() + line.size() > SETTINGS_COPY_MAX)
      continue;
    text += line;
    count++;
  }
  return text;
}

bool parse_settings_copy(const std::string& text, SettingsCopy& rows) {
  rows.clear();
  if (text.size() > SETTINGS_COPY_MAX || text.compare(0, FIRST_LINE.size(), FIRST_LINE) != 0) return false;
  SettingsCopy read;
  for (std::size_t at = FIRST_LINE.size(); at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::size_t equals = text.find('=', at);
    if (end == std::string::npos || equals == std::string::npos || equals > end) return false;
    const std::string name = text.substr(at, equals - at), value = text.substr(equals + 1, end - equals - 1);
    if (!name_fits(name) || !value_fits(value) || read.size() == SETTINGS_COPY_ROWS) return false;
    read[name] = value;
    at = end + 1;
  }
  rows = std::move(read);
  return true;
}
