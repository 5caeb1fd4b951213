// The words typed in romaji: data/word_data/words.txt, read and held to the kana table.
#pragma once
#include <string>
#include <vector>

struct WordRecord {
  std::string kana;   // what is typed, as shown above an enemy
  std::string kanji;  // the form shown beside it; may be empty
  int level = 1;      // 1 short words, 2 longer words with っ, ゃ and ん, 3 phrases
  int line = 0;       // in its file
};

constexpr const char* WORD_DATA_PATH = "./data/word_data/words.txt";
constexpr int WORD_LEVELS = 3;
constexpr int WORD_KANA_LIMIT = 16;   // characters: a longer word does not fit above an enemy
constexpr int WORD_LIST_LIMIT = 4096; // words kept; the rest of a longer file is left out

extern std::vector<WordRecord> word_list;  // every word of the file that can be typed, in file order

// Reads the word file; a line that is not of the form "level kana [kanji]", or whose kana no spelling
// types, is left out and noted as a load problem with its line. False when the file cannot be read.
bool load_word_list(const char* path = WORD_DATA_PATH);

// A list's problems as they are told: the first WORD_PROBLEM_LINES lines, and a count of the rest.
constexpr int WORD_PROBLEM_LINES = 20;
struct WordProblems {
  std::vector<std::string> lines;
  int more = 0;
  void note(const std::string& text);
};
// A player's own list: lines "kana [kanji]", or "level kana [kanji]" as the game's own (the level is
// read, the checks the same), each problem named "<shown_as> line N". False and why when the file
// cannot be read.
bool read_player_word_list(const char* path, const std::string& shown_as, std::vector<WordRecord>& words,
                           WordProblems& problems, std::string& why);
void reset_word_list_state();
