// Reading a picture file: PNG or JPEG only, its size read from the header before anything is decoded,
// so a small file that claims a huge picture, or one past the budget of all pictures, is refused instead
// of filling the memory.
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

// A JPEG cut short decodes without an error, its missing part grey: its data must reach the end marker.
// The segments are walked; after each start of scan, the coded data runs to the next true marker.
static bool jpeg_complete(const std::string& b) {
  auto byte = [&](size_t at) { return (unsigned char)b[at]; };
  size_t at = 2;
  while (at + 2 <= b.size()) {
    if (byte(at) != 0xFF) return false;
    unsigned char marker = byte(at + 1);
    if (marker == 0xD9) return true;
    if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // fill, markers alone
      at += marker == 0xFF ? 1 : 2;
      continue;
    }
    if (at + 4 > b.size() || be16(b, at + 2) < 2) return false;
    at += 2 + be16(b, at + 2);
    if (marker != 0xDA) continue;
    // Coded data: FF 00 is a data byte, FF D0..D7 a restart, FF FF fill before a marker.
    while (at + 1 < b.size() &&
           !(byte(at) == 0xFF && byte(at + 1) != 0x00 && byte(at + 1) != 0xFF && (byte(at + 1) & 0xF8) != 0xD0))
      at++;
  }
  return false;
}

// A PNG cut short: its chunks, each a length, a type, the data and a checksum, must reach IEND. Read
// when the picture is loaded, and its pixels perhaps decoded only later, a file cut short is named then.
static bool png_complete(const std::string& b) {
  size_t at = 8;
  while (at + 12 <= b.size()) {
    const size_t length = be32(b, at);
    if (length > b.size() - at - 12) return false;
    if (b.compare(at + 4, 4, "IEND") == 0) return true;
    at += 12 + length;
  }
  return false;
}

bool plat_picture_fits(long w, long h, int max_w, int max_h, std::string& why, bool budget) {
  if (w < 1 || h < 1 || w > max_w || h > max_h) {
    why = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " + std::to_string(max_w) + "x" +
          std::to_string(max_h) + " allowed";
    return false;
  }
  if (budget && plat.picture_bytes + (long long)w * h * 4 > plat.picture_budget) {
    why = std::to_string(w) + "x" + std::to_string(h) + " pixels would take the decoded pictures past their " +
          std::to_string(plat.picture_budget >> 20) + " MB in all (" + std::to_string(plat.picture_bytes >> 20) +
          " MB taken)";
    return false;
  }
  return true;
}

// The file read, its kind and size from its header, and whether it is whole; budget: counted against the
// budget of all pictures too.
static bool read_picture(const char* path, int max_w, int max_h, bool budget, std::string& bytes, const char*& type,
                         int* w_out, int* h_out, std::string& why) {
  if (!read_regular_file(path, PICTURE_FILE_LIMIT, bytes, why)) return false;
  long w = 0, h = 0;
  type = png_size(bytes, &w, &h) ? "PNG" : jpeg_size(bytes, &w, &h) ? "JPG" : nullptr;
  if (!type) {
    why = "not a PNG or JPEG picture";
    return false;
  }
  if (!plat_picture_fits(w, h, max_w, max_h, why, budget)) return false;
  const bool jpeg = std::string(type) == "JPG";
  if (jpeg ? !jpeg_complete(bytes) : !png_complete(bytes)) {
    why = jpeg ? "cut short (the JPEG's data stops before its end)" : "cut short (the PNG's data stops before its end)";
    return false;
  }
  if (w_out) *w_out = (int)w;
  if (h_out) *h_out = (int)h;
  return true;
}

bool plat_read_picture_file(const char* path, int max_w, int max_h, std::string& bytes, const char*& type,
                            std::string& why, int* w, int* h) {
  return read_picture(path, max_w, max_h, true, bytes, type, w, h, why);
}

bool plat_check_picture_file(const char* path, int max_w, int max_h, std::string& bytes, const char*& type, int* w,
                             int* h, std::string& why) {
  return read_picture(path, max_w, max_h, false, bytes, type, w, h, why);
}
