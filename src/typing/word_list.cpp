// The word file's reader: one word a line, "level kana [kanji]"; # starts a comment line.
#include "typing/word_list.h"

#include <map>

#include "assets/data_files.h"
#include "platform/platform.h"
#include "typing/romaji.h"

std::vector<WordRecord> word_list;

constexpr int LISTED_PROBLEMS = WORD_PROBLEM_LINES;  // a file of 80,000 bad lines says 20 and counts the rest
static int line_problems = 0;         // in the file being read

namespace {

// Where a file's problems go: the game's own list notes them as load problems; a player's list collects them.
WordProblems* problems_to = nullptr;

void problem(const char* path, int line, const std::string& what) {
  const std::string text = std::string(path) + " line " + std::to_string(line) + ": " + what;
  if (problems_to) problems_to->note(text);
  else if (++line_problems <= LISTED_PROBLEMS) note_load_problem(PROBLEM_DATA_VALUE, path, text);
}

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line + ' ') {
    if (c == ' ' || c == '\t') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  return fields;
}

std::string quoted(const std::string& text) { return std::string(1, '"').append(printable_excerpt(text)).append(1, '"'); }

// The word on one line, or false (noted) when the line holds none that can be typed.
bool read_word(const char* path, int number, const std::string& line, bool level_optional, WordRecord& word) {
  if (line.size() > (size_t)DATA_LINE_BYTES - 1) {
    problem(path, number, "longer than 253 characters");
    return false;
  }
  std::vector<std::string> fields = fields_of(line);
  // A player's list may leave the level out: its first field is then the kana, which is never a number.
  const bool has_level = !level_optional || number_end(fields[0].c_str(), false) == fields[0].c_str() + fields[0].size();
  if (!has_level) fields.insert(fields.begin(), "1");
  if (fields.size() < 2 || fields.size() > 3) {
    if (level_optional) {
      problem(path, number, quoted(line) + " is not a word in kana and an optional kanji form");
      return false;
    }
    problem(path, number, quoted(line) + " is not a level, a word in kana and an optional kanji form");
    return false;
  }
  const char* level = fields[0].c_str();
  if (number_end(level, false) != level + fields[0].size()) {
    problem(path, number, quoted(fields[0]) + " is not a level (a whole number)");
    return false;
  }
  word.level = parse_int(level);
  if (word.level < 1 || word.level > WORD_LEVELS) {
    int clamped = word.level < 1 ? 1 : WORD_LEVELS;
    problem(path, number, "level " + std::to_string(word.level) + " is outside 1.." + std::to_string(WORD_LEVELS) +
                              ", read as " + std::to_string(clamped));
    word.level = clamped;
  }
  word.kana = fields[1];
  word.kanji = fields.size() == 3 ? fields[2] : std::string();
  word.line = number;
  std::string bad;
  if (!romaji_spellable(word.kana, &bad)) {
    problem(path, number, quoted(word.kana) + ": " + printable_excerpt(bad) + " cannot be typed in romaji");
    return false;
  }
  std::vector<std::string> characters;
  kana_characters(word.kana, characters);
  if ((int)characters.size() > WORD_KANA_LIMIT) {
    problem(path, number, quoted(word.kana) + " is longer than " + std::to_string(WORD_KANA_LIMIT) + " kana");
    return false;
  }
  if (!kana_characters(word.kanji, characters)) {
    problem(path, number, quoted(word.kanji) + " is not UTF-8 text");
    return false;
  }
  return true;
}

// The words of one file's text, each problem named by its line.
void read_words(const char* path, const std::string& bytes, bool level_optional, std::vector<WordRecord>& words) {
  std::vector<std::string> lines = split_lines(without_utf8_bom(bytes));
  std::map<std::string, int> first_line;
  for (size_t i = 0; i < lines.size(); i++) {
    int number = (int)i + 1;
    const std::string& line = lines[i];
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    WordRecord word;
    if (!read_word(path, number, line, level_optional, word)) continue;
    auto [seen, fresh] = first_line.emplace(word.kana, number);
    if (!fresh) {
      problem(path, number, quoted(word.kana) + " is already on line " + std::to_string(seen->second));
      continue;
    }
    if ((int)words.size() == WORD_LIST_LIMIT) {
      problem(path, number, "more than " + std::to_string(WORD_LIST_LIMIT) + " words: the rest are left out");
      break;
    }
    words.push_back(word);
  }
}

}  // namespace

bool load_word_list(const char* path) {
  word_list.clear();
  std::string bytes, why;
  if (!read_regular_file(path, DATA_FILE_LIMIT, bytes, why)) {
    note_load_problem(PROBLEM_DATA_FILE, path, std::string("cannot read data file ") + path + " (" + why + ")");
    return false;
  }
  line_problems = 0;
  read_words(path, bytes, false, word_list);
  int per_level[WORD_LEVELS] = {};
  for (const WordRecord& word : word_list) per_level[word.level - 1]++;
  if (line_problems > LISTED_PROBLEMS)
    note_load_problem(PROBLEM_DATA_VALUE, path,
                      std::string(path) + ": " + std::to_string(line_problems - LISTED_PROBLEMS) + " more problems not listed");
  for (int level = 1; level <= WORD_LEVELS; level++)
    if (per_level[level - 1] == 0)
      note_load_problem(PROBLEM_DATA_VALUE, path, std::string(path) + ": no words of level " + std::to_string(level));
  return true;
}

void WordProblems::note(const std::string& text) {
  if ((int)lines.size() < WORD_PROBLEM_LINES) lines.push_back(text);
  else more++;
}

bool read_player_word_list(const char* path, const std::string& shown_as, std::vector<WordRecord>& words,
                           WordProblems& problems, std::string& why) {
  words.clear();
  std::string bytes;
  if (!read_regular_file(path, DATA_FILE_LIMIT, bytes, why)) return false;
  problems_to = &problems;
  read_words(shown_as.c_str(), bytes, true, words);
  problems_to = nullptr;
  return true;
}

void reset_word_list_state() {
  word_list.clear();
  line_problems = 0;
  problems_to = nullptr;
}
