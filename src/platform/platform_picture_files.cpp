// Reading a picture file: PNG or JPEG only, its size read from the header before anything is decoded,
// so a small file that claims a huge picture is refused instead of filling the memory.
#include <cstdint>

#include "platform/platform.h"
#include "platform/platform_internal.h"

constexpr long PICTURE_FILE_LIMIT = 64L << 20;

static unsigned be16(const std::string& b, size_t at) {
  return (unsigned)(unsigned char)b[at] << 8 | (unsigned char)b[at + 1];
}
static uint32_t be32(const std::string& b, size_t at) { return (uint32_t)be16(b, at) << 16 | be16(b, at + 2); }

// The PNG's size from its IHDR chunk, which must come first.
static bool png_size(const std::string& b, long* w, long* h) {
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  *w = be32(b, 16);
  *h = be32(b, 20);
  return true;
}

// The JPEG's size from its first start-of-frame segment, walking the segments before it.
static bool jpeg_size(const std::string& b, long* w, long* h) {
  if (b.size() < 4 || (unsigned char)b[0] != 0xFF || (unsigned char)b[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if ((unsigned char)b[at] != 0xFF) return false;
    unsigned char marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      at++;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a segment
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // image ended or data began without a frame
    unsigned length = be16(b, at + 2);
    if (length < 2) return false;
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 9 > b.size()) return false;
      *h = be16(b, at + 5);
      *w = be16(b, at + 7);
      return true;
    }
    at += 2 + length;
  }
  return false;
}

bool plat_read_picture_file(const char* path, int max_w, int max_h, std::string& bytes, const char*& type,
                            std::string& why) {
  if (!read_regular_file(path, PICTURE_FILE_LIMIT, bytes, why)) return false;
  long w = 0, h = 0;
  type = png_size(bytes, &w, &h) ? "PNG" : jpeg_size(bytes, &w, &h) ? "JPG" : nullptr;
  if (!type) {
    why = "not a PNG or JPEG picture";
    return false;
  }
  if (w < 1 || h < 1 || w > max_w || h > max_h) {
    why = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " + std::to_string(max_w) + "x" +
          std::to_string(max_h) + " allowed";
    return false;
  }
  return true;
}
