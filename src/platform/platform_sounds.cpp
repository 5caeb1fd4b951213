// Sound: the handle table and each handle's copies, taken in turn on every play.
#include "platform/platform.h"
#include "platform/platform_internal.h"

int load_sound(const char* path, int copies) {
  if (copies < 1) copies = 1;
  int handle = INVALID_HANDLE;
  plat.load_error = "the platform has not started";
  const int sound = plat.started ? plat_device().load_sound(path, copies, plat.load_error) : -1;
  if (sound >= 0) {
    plat.load_error.clear();
    SoundSlot slot;
    slot.sound = sound;
    slot.copies = copies;
    plat.sounds.push_back(slot);
    handle = static_cast<int>(plat.sounds.size()) - 1;
  }
  plat_log("load_sound", {handle, copies}, path);
  return handle;
}

void play_sound(int sound, int play_type, int from_start) {
  if (sound < 0 || sound >= static_cast<int>(plat.sounds.size())) {
    plat_log("play_sound", {sound, play_type, from_start, -1});
    return;
  }
  SoundSlot& s = plat.sounds[sound];
  const int copy = s.next_copy;
  s.next_copy = (s.next_copy + 1) % s.copies;
  s.last_copy = copy;
  plat_log("play_sound", {sound, play_type, from_start, copy});
  plat_device().play_sound(s.sound, copy, play_type == DX_PLAYTYPE_LOOP);
}

int platform_last_sound_copy(int sound) {
  if (sound < 0 || sound >= static_cast<int>(plat.sounds.size())) return -1;
  return plat.sounds[sound].last_copy;
}
