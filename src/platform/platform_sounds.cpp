// Sound: the handle table and each handle's copies, taken in turn on every play.
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// Handles are indexes into plat.sounds, while slot.sound keeps the device's own number. A failed
// load adds no slot and leaves its reason in plat.load_error.
static int add_sound(const char* path, int copies, int device_copies) {
  int handle = INVALID_HANDLE;
  plat.load_error = "the platform has not started";
  const int sound = plat.started ? plat_device().load_sound(path, device_copies, plat.load_error) : -1;
  if (sound >= 0) {
    plat.load_error.clear();
    SoundSlot slot;
    slot.sound = sound;
    slot.copies = copies;
    plat.sounds.push_back(slot);
    handle = static_cast<int>(plat.sounds.size()) - 1;
  }
  return handle;
}

int load_sound(const char* path, int copies) {
  // play_sound takes next_copy modulo copies, so zero must never reach the slot.
  if (copies < 1) copies = 1;
  const int handle = add_sound(path, copies, copies);
  plat_log("load_sound", {handle, copies}, path);
  return handle;
}

int load_music(const char* path) {
  // One copy for the slot's turn-taking, but 0 for the device: the SDL one takes that as music to
  // be streamed.
  const int handle = add_sound(path, 1, 0);
  plat_log("load_music", {handle}, path);
  return handle;
}

void play_sound(int sound, int play_type, int from_start) {
  if (sound < 0 || sound >= static_cast<int>(plat.sounds.size())) {
    plat_log("play_sound", {sound, play_type, from_start, -1, 0});
    return;
  }
  SoundSlot& s = plat.sounds[sound];
  // Copies go round in turn: with three, plays use 0, 1, 2, then 0 again.
  const int copy = s.next_copy;
  s.next_copy = (s.next_copy + 1) % s.copies;
  s.last_copy = copy;
  // Copies started in one frame (a key striking three enemies, an explosion's 32 pieces) would add up
  // in phase, past full scale: together they sound as loud as the square root of their number, as
  // that many unrelated sounds would.
  if (s.starts_frame != plat.frame) s.starts_frame = plat.frame, s.starts_in_frame = 0;
  s.starts_in_frame++;
  // Capped at the copies: a fourth start in one frame with three copies takes over the first, so
  // three sound.
  const int together = std::min(s.starts_in_frame, s.copies);
  // Four together each get half of full volume, as the square root of 4 is 2.
  const int volume = static_cast<int>(std::lround(SOUND_FULL_VOLUME / std::sqrt(static_cast<double>(together))));
  plat_log("play_sound", {sound, play_type, from_start, copy, volume});
  plat_device().play_sound(s.sound, copy, together, volume, play_type == DX_PLAYTYPE_LOOP);
}

void play_music(int sound, int fade_ms) {
  // Unlike in play_sound, an unknown handle still goes on, as a request for no music.
  if (sound < 0 || sound >= static_cast<int>(plat.sounds.size())) sound = INVALID_HANDLE;
  plat_log("play_music", {sound, fade_ms});
  // Asking for the current music again neither restarts nor fades it.
  if (sound == plat.music) return;
  plat.music = sound;
  const int device_sound = sound >= 0 ? plat.sounds[sound].sound : -1;
  if (plat_device().play_music) {
    plat_device().play_music(device_sound, std::max(0, fade_ms));
  } else if (device_sound >= 0) {
    plat_device().play_sound(device_sound, 0, 1, SOUND_FULL_VOLUME, true);
  }
}

int platform_last_sound_copy(int sound) {
  if (sound < 0 || sound >= static_cast<int>(plat.sounds.size())) return -1;
  return plat.sounds[sound].last_copy;
}

// The level drops at once; plat_step_music_level then brings it back in steps.
void duck_music(int percent) {
  plat_log("duck_music", {percent});
  if (!plat.started || !plat_device().set_music_level) return;
  plat.music_level = std::clamp(percent, 0, 100) / 100.0f;
  plat_device().set_music_level(plat.music_level);
}

// At full level this returns early, sparing the device a call.
void plat_step_music_level() {
  if (plat.music_level >= 1.0f || !plat.started || !plat_device().set_music_level) return;
  plat.music_level = std::min(1.0f, plat.music_level + MUSIC_RECOVERY_PER_FRAME);
  plat_device().set_music_level(plat.music_level);
}
