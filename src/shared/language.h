// Which language the game shows: the player's explicit choices first, then what the system asks for.
#pragma once
#include <string>
#include <vector>

// --lang, else the player's setting, else the first of the system's languages the game has texts for;
// a system asking only for others gets English, and a system asking for none Japanese.
std::string pick_language(const std::string& command_line, const std::string& setting,
                          const std::vector<std::string>& system);
// True for the codes --lang takes (game_languages()).
bool is_game_language(const std::string& code);
// The language setting after `code` ("" follows the system), one step forwards (+1) or back (-1):
// "", then each of game_languages(), round again.
std::string next_language_setting(const std::string& code, int way);
// The setting's value as the settings screen shows it, in the language of the moment.
const char* language_setting_name(const std::string& code);
