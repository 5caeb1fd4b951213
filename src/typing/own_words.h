// The player's own word lists: files of lines "kana [kanji]" in the words folder of the player's data
// ($XDG_DATA_HOME/kentouki/words/), or one named by --words. The own-words stage plays one of them.
#pragma once
#include <string>
#include <vector>

#include "typing/word_list.h"

struct OwnWordList {
  std::string name;  // the file's name without ".txt": the runs and the bests are kept under it
  std::string path;
  std::vector<WordRecord> words;  // the lines that can be typed, in file order
};
constexpr int OWN_LISTS_LIMIT = 64;  // lists read from the folder; the rest are left out

extern std::vector<OwnWordList> own_word_lists;  // the lists holding a word: --words' first, then the folder's by name
extern int own_lists_read;                       // counts the readings, so a copy of the words knows it is old
extern int own_list_chosen;                       // the one the own-words stage plays, an index of the above

// Reads the lists again: `named` ("" for none) and, when `folder_too`, every file of the folder. Each problem is told on stderr
// as the game's own list's are, naming file and line, WORD_PROBLEM_LINES lines a list and a count of the
// rest; a list with no word is refused in one line. False when `named` was given and is refused.
bool find_own_word_lists(const std::string& named, bool folder_too);
// The list being played, or null when there is none.
const OwnWordList* own_list_playing();
// A list's name as the screens show it: printable, at most `chars` characters.
std::string own_list_label(const OwnWordList& list, size_t chars);
void reset_own_words_state();
