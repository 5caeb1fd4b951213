// Reading a sound file whole, before SDL_mixer decodes it: an Ogg stream cut short or damaged decodes
// without an error (the music simply ends early), so libogg walks its pages and checks their checksums.
#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/platform_internal.h"
#include "platform/sdl/sdl_device.h"

// What is wrong with an Ogg stream's pages, or "" when they are whole, sound and end the stream.
static std::string ogg_problem(const std::string& bytes) {
  constexpr size_t CHUNK = 64 * 1024;  // handed to libogg a piece at a time, so it holds no second copy
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  size_t given = 0;  // bytes handed to libogg
  size_t at = 0;     // where the next page should begin
  long page = 0;
  bool ended = false;
  std::string problem;
  ogg_page p;
  // libogg waits for a whole header before it looks for the capture pattern, and skips a page whose
  // checksum fails.
  auto no_page_here = [&] { return bytes.compare(at, 4, "OggS") != 0; };
  auto no_page = [&] {
    return "damaged (no Ogg page where page " + std::to_string(page + 1) + " should begin)";
  };
  while (at < bytes.size()) {
    const long got = ogg_sync_pageseek(&sync, &p);
    if (got == 0) {
      if (given == bytes.size()) {
        problem = no_page_here() ? no_page() : "cut short (its last Ogg page is not whole)";
        break;
      }
      const size_t size = std::min(CHUNK, bytes.size() - given);
      std::memcpy(ogg_sync_buffer(&sync, (long)size), bytes.data() + given, size);
      ogg_sync_wrote(&sync, (long)size);
      given += size;
      continue;
    }
    if (got < 0) {
      problem = no_page_here() ? no_page()
                               : "damaged (Ogg page " + std::to_string(page + 1) + " fails its checksum)";
      break;
    }
    ended = ogg_page_eos(&p) != 0;
    at += (size_t)got;
    page++;
  }
  ogg_sync_clear(&sync);
  if (!problem.empty()) return problem;
  return ended ? "" : "cut short (its stream never ends)";
}

bool sdl_read_sound_file(const char* path, std::string& bytes, std::string& why) {
  if (!read_regular_file(path, PLAT_SOUND_FILE_LIMIT, bytes, why)) return false;
  why = bytes.empty() ? "an empty file" : bytes.compare(0, 4, "OggS") == 0 ? ogg_problem(bytes) : "";
  return why.empty();
}
