// What a message may echo of outside text: a short, printable excerpt, whatever the bytes were.
#include "platform/platform.h"

// Length of the valid UTF-8 sequence of a printable character at s[i], 0 if there is none.
static size_t printable_utf8(const std::string& s, size_t i) {
  unsigned char c = s[i];
  if (c >= 0x20 && c < 0x7F) return 1;
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (n < 2 || n > 4 || i + n > s.size()) return 0;
  unsigned code = c & (0xFF >> (n + 1));
  for (size_t k = 1; k < n; k++) {
    unsigned char t = s[i + k];
    if ((t & 0xC0) != 0x80) return 0;
    code = code << 6 | (t & 0x3F);
  }
  static const unsigned smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code < 0xA0) return 0;  // C1 control characters
  return n;
}

std::string printable_excerpt(const std::string& text, size_t max_chars) {
  std::string out;
  size_t shown = 0;
  for (size_t i = 0; i < text.size();) {
    size_t n = printable_utf8(text, i);
    size_t width = n ? 1 : 4;
    if (shown + width > max_chars) return out + "...";
    if (n) {
      out.append(text, i, n);
      i += n;
    } else {
      static const char hex[] = "0123456789abcdef";
      unsigned char c = text[i++];
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
    shown += width;
  }
  return out;
}
