// Reading a sound file whole, before SDL_mixer decodes it: an Ogg stream cut short or damaged decodes
// without an error (the music simply ends early), so its pages are walked and their checksums checked.
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// The Ogg checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting at 0.
static uint32_t ogg_crc(uint32_t crc, const unsigned char* data, size_t size) {
  static const auto table = [] {
    struct Table { uint32_t v[256]; } t{};
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; k++) r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t.v[i] = r;
    }
    return t;
  }();
  for (size_t i = 0; i < size; i++) crc = (crc << 8) ^ table.v[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

// What is wrong with an Ogg stream's pages, or "" when they are whole, sound and end the stream.
static std::string ogg_problem(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t at = 0;
  long page = 0;
  bool ended = false;
  while (at < bytes.size()) {
    if (bytes.compare(at, 4, "OggS") != 0) return "damaged (no Ogg page where page " + std::to_string(page + 1) + " should begin)";
    if (at + 27 > bytes.size() || at + 27 + b[at + 26] > bytes.size()) return "cut short (its last Ogg page is not whole)";
    size_t size = 27 + b[at + 26];
    for (int i = 0; i < b[at + 26]; i++) size += b[at + 27 + i];
    if (at + size > bytes.size()) return "cut short (its last Ogg page is not whole)";
    // The checksum covers the page with its own four bytes read as zeros.
    static const unsigned char zeros[4] = {0, 0, 0, 0};
    uint32_t crc = ogg_crc(ogg_crc(ogg_crc(0, b + at, 22), zeros, 4), b + at + 26, size - 26);
    uint32_t stored = (uint32_t)b[at + 22] | (uint32_t)b[at + 23] << 8 | (uint32_t)b[at + 24] << 16 | (uint32_t)b[at + 25] << 24;
    if (crc != stored)
      return "damaged (Ogg page " + std::to_string(page + 1) + " fails its checksum)";
    ended = (b[at + 5] & 0x04) != 0;
    at += size;
    page++;
  }
  return ended ? "" : "cut short (its stream never ends)";
}

bool plat_read_sound_file(const char* path, std::string& bytes) {
  std::string why;
  if (!read_regular_file(path, PLAT_SOUND_FILE_LIMIT, bytes, why)) {
    plat.load_error = why;
    return false;
  }
  plat.load_error = bytes.empty() ? "an empty file" : bytes.compare(0, 4, "OggS") == 0 ? ogg_problem(bytes) : "";
  return plat.load_error.empty();
}
