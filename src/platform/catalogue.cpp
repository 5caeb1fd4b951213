// The GNU .mo reader: a header of 32-bit words, then two tables of (length, offset) pairs, one for the
// message ids and one for their translations, every string followed by a NUL.
#include "platform/catalogue.h"

#include <cctype>
#include <cstdint>

namespace {

constexpr uint32_t MO_MAGIC = 0x950412de;
constexpr size_t HEADER_BYTES = 28;  // magic, revision, count, id table, translation table, hash size, hash

struct Reader {
  std::string_view bytes;
  bool swap = false;
  uint32_t word(size_t at) const {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return swap ? (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3]
                : (uint32_t)b[3] << 24 | (uint32_t)b[2] << 16 | (uint32_t)b[1] << 8 | b[0];
  }
  // String i of the table at `table`; false when it does not lie whole, NUL included, in the file.
  bool string(uint32_t table, uint32_t i, std::string_view& out) const {
    const uint64_t entry = table + 8ull * i;
    if (entry + 8 > bytes.size()) return false;
    const uint64_t length = word(entry), offset = word(entry + 4);
    if (offset + length + 1 > bytes.size() || bytes[offset + length] != '\0') return false;
    out = bytes.substr(offset, length);
    return true;
  }
};

// A plural entry holds its forms one after the other, NUL-separated; the game asks for the first only.
std::string_view first_form(std::string_view s) { return s.substr(0, s.find('\0')); }

// The charset the header entry declares ("Content-Type: text/plain; charset=UTF-8"), lower case.
std::string declared_charset(std::string_view header) {
  const size_t at = header.find("charset=");
  if (at == std::string_view::npos) return "";
  std::string charset;
  for (size_t i = at + 8; i < header.size() && !std::isspace((unsigned char)header[i]) && header[i] != ';';
       i++)
    charset += (char)std::tolower((unsigned char)header[i]);
  return charset;
}

}  // namespace

std::string printf_conversions(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != '%') continue;
    if (++i < text.size() && text[i] == '%') continue;
    std::string one;
    const size_t start = i;  // "%2$d" takes argument 2: a form the game never uses in its own texts
    while (i < text.size() && std::isdigit((unsigned char)text[i])) i++;
    if (i < text.size() && text[i] == '$') one += '$', i++;
    else i = start;
    while (i < text.size() && std::string_view("-+ #0'").find(text[i]) != std::string_view::npos) i++;
    for (bool precision = false;; precision = true) {  // width, then .precision: '*' takes an argument
      if (precision) {
        if (i >= text.size() || text[i] != '.') break;
        i++;
      }
      if (i < text.size() && text[i] == '*') one += '*', i++;
      while (i < text.size() && std::isdigit((unsigned char)text[i])) i++;
      if (precision) break;
    }
    while (i < text.size() && std::string_view("hlLqjzt").find(text[i]) != std::string_view::npos)
      one += text[i++];
    one += i < text.size() ? text[i] : '!';
    out += one + ',';
  }
  return out;
}

bool parse_catalogue(std::string_view bytes, Catalogue& out, std::string& why, std::string& dropped) {
  out.texts.clear();
  dropped.clear();
  Reader r{bytes};
  if (bytes.size() < HEADER_BYTES) {
    why = "too short to be a message catalogue";
    return false;
  }
  if (r.word(0) != MO_MAGIC) {
    r.swap = true;
    if (r.word(0) != MO_MAGIC) {
      why = "not a compiled message catalogue (.mo)";
      return false;
    }
  }
  if (r.word(4) >> 16 > 1) {
    why = "a message catalogue of an unknown revision";
    return false;
  }
  const uint32_t count = r.word(8), ids = r.word(12), translations = r.word(16);
  // Each entry takes 8 bytes in each table, which a real file holds.
  if (count > bytes.size() / 16) {
    why = "a message catalogue with more entries than it has room for";
    return false;
  }
  for (uint32_t i = 0; i < count; i++) {
    std::string_view id, text;
    if (!r.string(ids, i, id) || !r.string(translations, i, text)) {
      why = "a damaged message catalogue (entry " + std::to_string(i) + " lies outside the file)";
      out.texts.clear();
      return false;
    }
    if (id.empty()) {
      const std::string charset = declared_charset(text);
      if (!charset.empty() && charset != "utf-8") {
        why = "a message catalogue in " + charset + ", not UTF-8";
        out.texts.clear();
        return false;
      }
      continue;
    }
    id = first_form(id);
    text = first_form(text);
    if (id.empty() || text.empty()) continue;  // no text to look up, or untranslated: the id shows
    if (printf_conversions(id) != printf_conversions(text)) {
      dropped += (dropped.empty() ? "" : ", ") + std::string(id);
      continue;
    }
    out.texts.emplace(std::string(id), std::string(text));
  }
  return true;
}
