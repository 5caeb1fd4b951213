// A message catalogue read from a compiled GNU .mo file: Japanese text -> the same text in another
// language. Plain C++ with no device behind it, so every backend reads catalogues the same way.
#pragma once
#include <map>
#include <string>
#include <string_view>

struct Catalogue {
  std::map<std::string, std::string, std::less<>> texts;  // message id -> translation
};

// Fills `out` from the bytes of a .mo file (either byte order). False, with why, when the file is
// not one or declares a character set other than UTF-8. A translation whose printf conversions differ
// from its id's would break the formatting of that text, so it is left out and named in `dropped`.
bool parse_catalogue(std::string_view bytes, Catalogue& out, std::string& why, std::string& dropped);

// The printf conversions of a text, in order, each as its flags-free form ("d", ".2f" -> "f", "*d");
// "%%" is no conversion. Texts with the same conversions format the same arguments safely.
std::string printf_conversions(std::string_view text);

// Back to Japanese, every catalogue forgotten (platform_configure: each run or test reads afresh).
void reset_language();
