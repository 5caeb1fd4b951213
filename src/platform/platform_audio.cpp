// Sound: every handle owns its own channels (three copies), rotated on each play; silent without a device.
// A long file (the music) is streamed through SDL_mixer's one music stream instead: decoded whole,
// 82 s of music took half a second at start and 14 MB.
// The mix is in floats, so nothing clips inside it; the output stage then sets the one level of all
// sound and keeps the sum under full scale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// 35 ms, chosen by recording the game on a busy two-core machine: against 1024 frames it had about
// half the dropouts with both cores loaded, and key -> sound stayed near 40 ms (2048: 60 ms).
constexpr int AUDIO_BUFFER_FRAMES = 1536;

static void run_sound_output(void*, Uint8* stream, int bytes) {
  const int frame_bytes = static_cast<int>(sizeof(float)) * plat.sound_output.channels;
  sound_output_process(plat.sound_output, reinterpret_cast<float*>(stream), bytes / frame_bytes);
}

void plat_audio_init() {
  // A WAV file cut short is refused, as damaged pictures and Ogg streams are, not played in part.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
      Mix_OpenAudio(44100, AUDIO_F32SYS, 2, AUDIO_BUFFER_FRAMES) == 0) {
    // Nothing is played on a device that plays to nowhere (SDL_AUDIODRIVER=dummy): the streamed
    // music alone cost a tenth of a title frame's CPU, for no one. Sounds are still decoded there.
    const char* driver = SDL_GetCurrentAudioDriver();
    plat.audio_nowhere = driver && std::strcmp(driver, "dummy") == 0;
    plat.audio_open = true;
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    sound_output_start(plat.sound_output, rate, channels, plat.sound_level);
    Mix_SetPostMix(run_sound_output, nullptr);
    return;
  }
  // No sound card: the game runs silently and only checks that its sounds can be read, as headless
  // runs do. Moving to SDL's dummy device instead made start-up wait about 100 ms for ALSA's device
  // watcher to stop.
  std::fprintf(stderr, "kentouki: no audio device (%s); running silently\n", SDL_GetError());
}

void plat_audio_end() {
  if (plat.audio_open) Mix_HaltChannel(-1), Mix_HaltMusic(), Mix_SetPostMix(nullptr, nullptr);
  for (auto& s : plat.sounds) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  plat.sounds.clear();
  plat.channels = 0;
  if (plat.audio_open) Mix_CloseAudio();
  plat.audio_open = plat.audio_nowhere = false;
  plat.sound_level = 1.0f;
}

constexpr size_t STREAM_FROM_BYTES = 1 << 20;

int load_sound(const char* path, int copies) {
  if (copies < 1) copies = 1;
  SoundSlot slot;
  slot.copies = copies;
  bool ok = false;
  plat.load_error = "the platform has not started";
  if (plat.audio_open) {
    auto bytes = std::make_shared<std::string>();
    if (plat_read_sound_file(path, *bytes)) {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), (int)bytes->size());
      // Checking the files, the music too is decoded whole, to its end.
      if (bytes->size() >= STREAM_FROM_BYTES && !plat.options.decode_all) {
        slot.music = Mix_LoadMUS_RW(rw, 1);
        slot.music_bytes = bytes;  // the stream reads from them while it plays
      } else {
        slot.chunk = Mix_LoadWAV_RW(rw, 1);
      }
      ok = slot.chunk != nullptr || slot.music != nullptr;
      plat.load_error = ok ? "" : std::string("cannot decode it (") + Mix_GetError() + ")";
      // Decoded only to be checked (the device plays to nowhere): a long file's samples are not kept.
      if (plat.options.decode_all && slot.chunk) Mix_FreeChunk(slot.chunk), slot.chunk = nullptr;
    }
  } else if (plat.started) {
    // Headless or no sound card: nothing is decoded, only whether it could be.
    if (FILE* file = open_regular_file(path, PLAT_SOUND_FILE_LIMIT, plat.load_error)) {
      std::fclose(file);
      ok = true;
      plat.load_error.clear();
    }
  }
  int handle = INVALID_HANDLE;
  if (ok) {
    slot.first_channel = plat.channels;
    plat.channels += copies;
    if (plat.audio_open) Mix_AllocateChannels(plat.channels);
    plat.sounds.push_back(slot);
    handle = static_cast<int>(plat.sounds.size()) - 1;
  }
  plat_log("load_sound", {handle, copies}, path);
  return handle;
}

void play_sound(int sound, int play_type, int from_start) {
  if (sound < 0 || sound >= static_cast<int>(plat.sounds.size())) {
    plat_log("play_sound", {sound, play_type, from_start, -1, 0});
    return;
  }
  SoundSlot& s = plat.sounds[sound];
  int copy = s.next_copy;
  s.next_copy = (s.next_copy + 1) % s.copies;
  s.last_copy = copy;
  // Copies started in one frame (a key striking three enemies, an explosion's 32 pieces) would add up
  // in phase, past full scale: together they sound as loud as the square root of their number, as
  // that many unrelated sounds would.
  if (s.starts_frame != plat.frame) s.starts_frame = plat.frame, s.starts_in_frame = 0;
  s.starts_in_frame++;
  const int together = std::min(s.starts_in_frame, s.copies);
  const int volume = static_cast<int>(std::lround(MIX_MAX_VOLUME / std::sqrt(static_cast<double>(together))));
  plat_log("play_sound", {sound, play_type, from_start, copy, volume});
  if (!plat.audio_open || plat.audio_nowhere) return;
  if (s.music) {
    Mix_PlayMusic(s.music, play_type == DX_PLAYTYPE_LOOP ? -1 : 0);  // restarts it, as a copy would
    return;
  }
  if (!s.chunk) return;
  for (int k = 0; k < together; k++) Mix_Volume(s.first_channel + (copy - k + s.copies) % s.copies, volume);
  const int channel = s.first_channel + copy;
  Mix_HaltChannel(channel);  // a copy still sounding starts again from its beginning
  Mix_PlayChannel(channel, s.chunk, play_type == DX_PLAYTYPE_LOOP ? -1 : 0);
}

int platform_last_sound_copy(int sound) {
  if (sound < 0 || sound >= static_cast<int>(plat.sounds.size())) return -1;
  return plat.sounds[sound].last_copy;
}
