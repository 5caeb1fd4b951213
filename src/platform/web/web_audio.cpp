// Sound through Web Audio: each handle rotates over its own copies; the music loops.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/web_state.h"

// Keeps a list of loaded sounds whose indexes are the handles the game holds, while the page does
// the decoding and playing. load_sound() adds an entry and play_sound() uses it to choose the next
// copy. web_sounds_end() empties both sides together.
EM_JS(int, page_load_sound, (const char* path), { return Module.kt.loadSound(UTF8ToString(path)); });
EM_JS(void, page_play_sound, (int sound, int copy, int loop), { Module.kt.playSound(sound, copy, loop); });
EM_JS(void, page_free_sounds, (), { Module.kt.freeSounds(); });

int load_sound(const char* path, int copies) {
  // Set before the check, so the early return already carries its reason; a successful load clears
  // it.
  web.load_error = "the platform has not started";
  if (!web.started) return INVALID_HANDLE;
  std::string full = web_file_path(path);
  const int page_sound = full.empty() ? -2 : page_load_sound(full.c_str());
  web.load_error = page_sound == -2 ? "no such file"
                   : page_sound < 0 ? "the browser could not decode it"
                                    : "";
  if (page_sound < 0) return INVALID_HANDLE;
  WebSound slot;
  slot.page_sound = page_sound;
  // play_sound() takes a remainder by this count, so it must not be zero.
  slot.copies = copies < 1 ? 1 : copies;
  web.sounds.push_back(slot);
  return static_cast<int>(web.sounds.size()) - 1;
}

void play_sound(int sound, int play_type, int) {
  if (sound < 0 || sound >= static_cast<int>(web.sounds.size())) return;
  WebSound& s = web.sounds[sound];
  const int copy = s.next_copy;
  // With 3 copies, copy 2 is followed by copy 0.
  s.next_copy = (s.next_copy + 1) % s.copies;
  s.last_copy = copy;
  page_play_sound(s.page_sound, copy, play_type == DX_PLAYTYPE_LOOP ? 1 : 0);
}

void web_sounds_end() {
  web.sounds.clear();
  page_free_sounds();
}
