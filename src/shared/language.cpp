// Which language the game shows: the player's explicit choices first, then what the system asks.
#include "shared/language.h"

#include "platform/platform.h"

bool is_game_language(const std::string& code) {
  for (const std::string& c : game_languages())
    if (c == code) return true;
  return false;
}

std::string pick_language(const std::string& command_line, const std::string& setting,
                          const std::vector<std::string>& system) {
  if (is_game_language(command_line)) return command_line;
  if (is_game_language(setting)) return setting;
  for (const std::string& code : system)
    if (is_game_language(code)) return code;
  if (!system.empty() && is_game_language("en")) return "en";
  return "ja";
}

std::string next_language_setting(const std::string& code, int way) {
  std::vector<std::string> order = {""};
  for (const std::string& c : game_languages()) order.push_back(c);
  size_t at = 0;
  while (at < order.size() && order[at] != code) at++;
  if (at == order.size()) at = 0;  // a code the game no longer has counts as following the system
  return order[(at + order.size() + (way < 0 ? -1 : 1)) % order.size()];
}

const char* language_setting_name(const std::string& code) {
  if (code.empty()) return tr("自動");
  if (code == "ja") return tr("日本語");
  if (code == "en") return tr("英語");
  for (const std::string& c : game_languages())
    if (c == code) return c.c_str();  // a language added without a name here shows its code
  return "?";
}
