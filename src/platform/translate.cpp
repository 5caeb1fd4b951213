// The player's language. Japanese texts are the message ids and need no catalogue; another language's
// catalogue is read from the data folder's locale/ or from the installed one.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/data_folder.h"
#include "platform/platform.h"

// The build lists the catalogues it makes (po/LINGUAS), e.g. "en".
#ifndef KENTOUKI_LANGUAGES
#define KENTOUKI_LANGUAGES ""
#endif

namespace {
// Translates the game's texts by looking up each Japanese string in the current language's
// catalogue. set_language() accepts a code that game_languages() lists, loads its catalogue on
// first use into `catalogues` and points `catalogue` at that entry; tr() then reads through the
// pointer. Later switches back to a language reuse the loaded entry. A null pointer means
// Japanese, which needs no loading.
constexpr long CATALOGUE_MAX_BYTES = 1 << 20;
constexpr const char* DOMAIN_FILE = "/LC_MESSAGES/kentouki.mo";

std::string language = "ja";
const Catalogue* catalogue = nullptr;         // null: Japanese, the texts as written
std::map<std::string, Catalogue> catalogues;  // kept for the run, so what tr() gave stays valid

// Tries locale/ under the working directory first, then the installed folder, and stops at the
// first file that parses. A file that cannot be parsed is reported at once; unreadable ones are
// gathered in `tried` for the final message.
bool load_catalogue(const std::string& code, Catalogue& out) {
  std::vector<std::string> places = {"locale/" + code + DOMAIN_FILE};
  const std::string installed = installed_locale_folder();
  if (!installed.empty()) places.push_back(installed + "/" + code + DOMAIN_FILE);
  std::string tried;
  for (const std::string& path : places) {
    std::string bytes, why, dropped;
    if (!read_regular_file(path.c_str(), CATALOGUE_MAX_BYTES, bytes, why)) {
      tried += (tried.empty() ? "" : ", ") + path + " (" + why + ")";
      continue;
    }
    if (!parse_catalogue(bytes, out, why, dropped)) {
      std::fprintf(stderr, "kentouki: %s: %s\n", printable_excerpt(path).c_str(), why.c_str());
      continue;
    }
    if (!dropped.empty())
      std::fprintf(stderr, "kentouki: %s: left out, their %% conversions differ from the original: %s\n",
                   printable_excerpt(path).c_str(), printable_excerpt(dropped, 200).c_str());
    return true;
  }
  std::fprintf(stderr, "kentouki: no texts for language %s: %s\n", code.c_str(), tried.c_str());
  return false;
}
}  // namespace

// A text the catalogue lacks comes back as the caller's own pointer, so an incomplete translation
// shows Japanese.
const char* tr(const char* japanese) {
  if (!catalogue || !japanese) return japanese;
  const auto found = catalogue->texts.find(std::string_view(japanese));
  return found == catalogue->texts.end() ? japanese : found->second.c_str();
}

const std::vector<std::string>& game_languages() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> list = {"ja"};
    std::string code;
    for (const char* c = KENTOUKI_LANGUAGES;; c++) {
      // The end of the string also falls through to the flush below, so the last code is not lost:
      // "en;ja fr" gives ja, en, fr.
      if (*c && *c != ' ' && *c != ';') {
        code += *c;
        continue;
      }
      if (!code.empty() && code != "ja") list.push_back(code);
      code.clear();
      if (!*c) break;
    }
    return list;
  }();
  return codes;
}

bool set_language(const char* code) {
  // Null becomes "", which the list cannot contain, so it is refused.
  const std::string wanted = code ? code : "";
  bool known = false;
  for (const std::string& c : game_languages()) known = known || c == wanted;
  if (!known) return false;
  if (wanted == "ja") {
    language = wanted;
    catalogue = nullptr;
    return true;
  }
  auto found = catalogues.find(wanted);
  if (found == catalogues.end()) {
    Catalogue loaded;
    // Failure returns before `language` or `catalogue` changes, so the previous language stays in
    // force.
    if (!load_catalogue(wanted, loaded)) return false;
    found = catalogues.emplace(wanted, std::move(loaded)).first;
  }
  language = wanted;
  catalogue = &found->second;
  return true;
}

const char* current_language() { return language.c_str(); }

void reset_language() {
  language = "ja";
  catalogue = nullptr;
  // Frees the translated strings, so pointers tr() took from a catalogue end here.
  catalogues.clear();
}

// Keeps the letters before the first separator, in lower case: "en-US" gives "en".
std::string language_code(const char* tag) {
  std::string code;
  for (const char* c = tag ? tag : ""; *c && !std::strchr("_-.@", *c); c++) {
    if (!std::isalpha((unsigned char)*c)) return "";
    code += (char)std::tolower((unsigned char)*c);
  }
  return code.size() >= 2 && code.size() <= 3 ? code : "";  // "C" and "POSIX" name no language
}
