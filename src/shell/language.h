// Which language the game starts in.
#pragma once
#include <string>
#include <vector>

// --lang, else the player's setting, else the first of the system's languages the game has texts for;
// a system asking only for others gets English, and a system asking for none Japanese.
std::string pick_language(const std::string& command_line, const std::string& setting,
                          const std::vector<std::string>& system);
// True for the codes --lang takes (game_languages()).
bool is_game_language(const std::string& code);
