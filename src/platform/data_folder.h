// Finding the folder that holds the game's data/ and material/, and working from it.
#pragma once
#include <string>

// Tries KENTOUKI_DATA_DIR, then the folder the game was installed with (found from where the program
// is), then the working directory, and makes the first that holds data/ the working directory.
// Returns false when none does; `looked` then names the places tried, for the player.
bool enter_data_folder(std::string& looked);
// The installed catalogues' folder (share/locale, found from where the program is), "" when there is
// none to look in. A data folder's own locale/ is looked in first (see set_language).
std::string installed_locale_folder();
