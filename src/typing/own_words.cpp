// Finding and reading the player's own word lists.
#include "typing/own_words.h"

#include <cstdio>

#include "platform/platform.h"

// Reads word-list files into own_word_lists and keeps the index of the one being played.
// find_own_word_lists empties the vector and fills it again, the named file first and then the
// folder's, passing each through read_list, which tells problems on stderr and turns down a file
// without a usable word. Each reading puts the choice back to index 0, and a pointer got earlier
// from own_list_playing no longer holds after it.
std::vector<OwnWordList> own_word_lists;
int own_lists_read = 0;
int own_list_chosen = 0;

void reset_own_words_state() {
  own_word_lists.clear();
  own_lists_read = 0;
  own_list_chosen = 0;
}

static std::string list_name(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The size test leaves a file called just ".txt" its name instead of an empty one.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) name.resize(name.size() - 4);
  return name;
}

// One list read and its problems told; false (said in one line) when it holds no word.
static bool read_list(const std::string& path, OwnWordList& list) {
  list.path = path;
  list.name = list_name(path);
  const std::string shown = printable_excerpt(path);
  WordProblems problems;
  std::string why;
  if (!read_player_word_list(path.c_str(), shown, list.words, problems, why)) {
    std::fprintf(stderr, "kentouki: word list %s cannot be read (%s)\n", shown.c_str(), why.c_str());
    return false;
  }
  for (const std::string& line : problems.lines) std::fprintf(stderr, "kentouki: %s\n", line.c_str());
  if (problems.more > 0) std::fprintf(stderr, "kentouki: %s: %d more problems not listed\n", shown.c_str(), problems.more);
  if (list.words.empty()) {
    std::fprintf(stderr, "kentouki: word list %s holds no word that can be typed: left out\n", shown.c_str());
    return false;
  }
  return true;
}

bool find_own_word_lists(const std::string& named, bool folder_too) {
  own_word_lists.clear();
  own_list_chosen = 0;
  // Counted even when no list is found, since the old lists are gone by now.
  own_lists_read++;
  bool named_ok = true;
  if (!named.empty()) {
    OwnWordList list;
    // A refused named list does not stop the folder from being read; it shows in the result.
    named_ok = read_list(named, list);
    if (named_ok) own_word_lists.push_back(std::move(list));
  }
  if (!folder_too) return named_ok;
  std::string why;
  const std::string folder = player_folder("words", false, why);
  if (folder.empty()) return named_ok;
  std::vector<std::string> files = folder_files(folder);
  // The cut comes before reading, so refused files use up places too: of 70 files the first 64 are
  // tried. The named list is not counted.
  if ((int)files.size() > OWN_LISTS_LIMIT) {
    std::fprintf(stderr, "kentouki: more than %d word lists in %s: the rest are left out\n", OWN_LISTS_LIMIT,
                 printable_excerpt(folder).c_str());
    files.resize(OWN_LISTS_LIMIT);
  }
  for (const std::string& file : files) {
    OwnWordList list;
    if (read_list(folder + "/" + file, list)) own_word_lists.push_back(std::move(list));
  }
  return named_ok;
}

// With no lists, index 0 already fails the upper test and gives null.
const OwnWordList* own_list_playing() {
  if (own_list_chosen < 0 || own_list_chosen >= (int)own_word_lists.size()) return nullptr;
  return &own_word_lists[own_list_chosen];
}

std::string own_list_label(const OwnWordList& list, size_t chars) { return printable_excerpt(list.name, chars); }
