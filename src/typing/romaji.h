// Kana words typed as romaji: every spelling the common Japanese input methods accept, letter by letter.
#pragma once
#include <string>
#include <vector>

// One kana (or a kana with its small ゃゅょぁぃぅぇぉ) and its spellings, the one shown first.
struct KanaSpelling {
  const char* kana;       // hiragana; katakana is read as its hiragana
  const char* spellings;  // separated by spaces
};
extern const KanaSpelling kana_table[];  // っ and ん also have the spellings made from the next kana
extern const int kana_table_size;

// One way a word can go on from a given kana: the letters of one chunk and the kana after it.
struct RomajiChunk {
  std::string letters;
  int next = 0;
  bool single_n = false;  // ん as a lone n: the next chunk must start with a consonant other than n or y
};

// One way the letters typed so far can go on: the letters of the chunk still to type.
struct RomajiPath {
  int next = 0;
  std::string rest;
  bool single_n = false;
};

// A word being typed.
struct RomajiWord {
  std::vector<std::string> kana;  // one hiragana character each
  std::vector<RomajiPath> paths;  // every way the letters typed so far can go on
  std::string shown;              // the rest of the spelling shown to the player
};

// The word's characters read as hiragana, one each; false when the text is not UTF-8.
bool kana_characters(const std::string& text, std::vector<std::string>& kana);
// Every chunk that can be typed from kana `at` on, in the order they are preferred for showing.
std::vector<RomajiChunk> romaji_chunks(const std::vector<std::string>& kana, int at);

// Starts typing `text`; false when it is empty or has a character no spelling types (the first such
// character in *bad, if given).
bool romaji_begin(RomajiWord& word, const std::string& text, std::string* bad = nullptr);
// Takes one letter (a-z, or ' after n); false, changing nothing, when it fits no accepted spelling.
bool romaji_type(RomajiWord& word, char letter);
bool romaji_done(const RomajiWord& word);
// Every letter accepted next, each once, in alphabetical order.
std::string romaji_next_letters(const RomajiWord& word);
// True when every character of `text` can be typed (the first that cannot in *bad, if given).
bool romaji_spellable(const std::string& text, std::string* bad = nullptr);
