// Which language the game starts in: the player's explicit choices first, then what the system asks.
#include "shell/language.h"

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
