// Sound through SDL_mixer: every sound owns its own channels, one per copy; silent without a device.
// A long file (the music) is streamed through SDL_mixer's one music stream instead: decoded whole,
// 82 s of music took half a second at start and 14 MB.
// The mix is in floats, so nothing clips inside it; the output stage then sets the one level of all
// sound and keeps the sum under full scale.
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sound_output.h"

namespace {
// SDL_mixer and the libraries it brings (fluidsynth, glib, modplug, opus and more, 14 of them) took 4 ms of
// every start and 3 MB: it is loaded once a sound device opens, after the first frame, and never without one.
#define KT_MIXER_CALLS(X)                                                                                       \
  X(OpenAudio) X(QuerySpec) X(SetPostMix) X(AllocateChannels) X(CloseAudio) X(HaltChannel) X(HaltMusic)      \
  X(FreeChunk) X(FreeMusic) X(LoadMUS_RW) X(LoadWAV_RW) X(PlayMusic) X(Volume) X(PlayChannel) X(PlayingMusic) \
  X(FadingMusic) X(FadeOutMusic) X(FadeOutChannel) X(Playing) X(FadeInMusic) X(FadeInChannel) X(VolumeMusic)
struct MixerCalls {
#define KT_MIXER_FIELD(name) decltype(&Mix_##name) name = nullptr;
  KT_MIXER_CALLS(KT_MIXER_FIELD)
#undef KT_MIXER_FIELD
};
MixerCalls mix;

bool load_mixer() {
  if (mix.OpenAudio) return true;
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return false;
  MixerCalls found;
  bool all = true;
#define KT_MIXER_FIND(name)                                                  \
  found.name = reinterpret_cast<decltype(&Mix_##name)>(dlsym(lib, "Mix_" #name)); \
  all = all && found.name != nullptr;
  KT_MIXER_CALLS(KT_MIXER_FIND)
#undef KT_MIXER_FIND
  if (all) mix = found;
  return all;
}

// A sound is read, checked and decoded when first played, or ahead in the frames' sleeps once asked
// (decode_ahead), or as it is loaded with PlatformOptions::decode_at_load: the title plays three.
struct MixerSound {
  std::string path;
  bool streamed = false;       // music (copies 0): a stream is opened, not the whole decoded
  bool decoded = false;        // decoded, or given up on
  Mix_Chunk* chunk = nullptr;  // null in headless runs: nothing is decoded there
  Mix_Music* music = nullptr;  // a long file, streamed instead of decoded whole
  std::shared_ptr<std::string> music_bytes;  // the file the stream reads from
  int first_channel = 0;
  int copies = 1;
};
std::vector<MixerSound> sounds;  // by the device's sound number
int channels = 0;
float sound_level = 1.0f;  // set_volume's level, 0..1, for music and effects alike
SoundOutput sound_output;  // the last stage; SDL's audio thread runs it
// play_music's: the sound fading out or playing, and the one to follow once it has faded.
struct MusicChange {
  int playing = -1, next = -1, fade_ms = 0;
  bool waiting = false;
};
MusicChange music_change;

// 29 ms. Recorded with every core loaded (tests/sound/listen.py --measure --load): 1024 frames dropped
// out several times in 30 s, 1280 about once, 1536 not at all; key -> sound 29 ms here against 42 ms at
// 1536, now that a key's frame starts at once.
constexpr int AUDIO_BUFFER_FRAMES = 1280;

void run_sound_output(void*, Uint8* stream, int bytes) {
  const int frame_bytes = static_cast<int>(sizeof(float)) * sound_output.channels;
  sound_output_process(sound_output, reinterpret_cast<float*>(stream), bytes / frame_bytes);
}

constexpr size_t STREAM_FROM_BYTES = 1 << 20;
}  // namespace

// Whether a sound device will open, asked before SDL_mixer is loaded for it: without one, it never is.
static bool device_opens() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // A device listed is taken as it is (closing a trial one on PulseAudio took 58 ms). ALSA lists none
  // without a sound card, though its default device may still play: one is tried then.
  if (SDL_GetNumAudioDevices(0) > 0) return true;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = AUDIO_BUFFER_FRAMES;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return false;
  SDL_CloseAudioDevice(device);
  return true;
}

void sdl_audio_open() {
  // A WAV file cut short is refused, as damaged pictures and Ogg streams are, not played in part.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  if (!device_opens()) {
    std::fprintf(stderr, "kentouki: no audio device (%s); running silently\n", SDL_GetError());
    return;
  }
  if (!load_mixer()) {
    const char* why = dlerror();
    std::fprintf(stderr, "kentouki: SDL_mixer cannot be loaded (%s); running silently\n", why ? why : "a call is missing");
    return;
  }
  if (mix.OpenAudio(44100, AUDIO_F32SYS, 2, AUDIO_BUFFER_FRAMES) == 0) {
    // Nothing is played on a device that plays to nowhere (SDL_AUDIODRIVER=dummy): the streamed
    // music alone cost a tenth of a title frame's CPU, for no one. Sounds are still decoded there.
    const char* driver = SDL_GetCurrentAudioDriver();
    sdl.audio_nowhere = driver && std::strcmp(driver, "dummy") == 0;
    sdl.audio_open = true;
    int rate = 44100, speakers = 2;
    Uint16 format = AUDIO_F32SYS;
    mix.QuerySpec(&rate, &format, &speakers);
    sound_output_start(sound_output, rate, speakers, sound_level);
    mix.SetPostMix(run_sound_output, nullptr);
    if (channels > 0) mix.AllocateChannels(channels);  // the sounds loaded before it opened
    return;
  }
  // No sound card: the game runs silently and only checks that its sounds can be read, as headless
  // runs do. Moving to SDL's dummy device instead made start-up wait about 100 ms for ALSA's device
  // watcher to stop.
  std::fprintf(stderr, "kentouki: no audio device (%s); running silently\n", SDL_GetError());
}

void sdl_audio_end() {
  if (sdl.audio_open) mix.HaltChannel(-1), mix.HaltMusic(), mix.SetPostMix(nullptr, nullptr);
  for (auto& s : sounds) {
    if (s.chunk) mix.FreeChunk(s.chunk);
    if (s.music) mix.FreeMusic(s.music);
  }
  sounds.clear();
  channels = 0;
  if (sdl.audio_open) mix.CloseAudio();
  sdl.audio_open = sdl.audio_nowhere = false;
  sound_level = 1.0f;
  music_change = {};
}

// The file read, checked and decoded into the slot; false and why when it cannot be.
static bool decode_sound(MixerSound& slot, std::string& why) {
  slot.decoded = true;
  auto bytes = std::make_shared<std::string>();
  if (!sdl_read_sound_file(slot.path.c_str(), *bytes, why)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), (int)bytes->size());
  // Checking the files, the music too is decoded whole, to its end.
  if ((slot.streamed || bytes->size() >= STREAM_FROM_BYTES) && !plat.options.decode_all) {
    slot.music = mix.LoadMUS_RW(rw, 1);
    slot.music_bytes = bytes;  // the stream reads from them while it plays
  } else {
    slot.chunk = mix.LoadWAV_RW(rw, 1);
  }
  const bool ok = slot.chunk != nullptr || slot.music != nullptr;
  if (!ok) why = std::string("cannot decode it (") + Mix_GetError() + ")";
  // Decoded only to be checked (the device plays to nowhere): a long file's samples are not kept.
  if (plat.options.decode_all && slot.chunk) mix.FreeChunk(slot.chunk), slot.chunk = nullptr;
  return ok;
}

// A sound wanted now: decoded if it was not yet, and a failure said once.
static void decode_when_wanted(MixerSound& slot) {
  if (slot.decoded || !sdl.audio_open) return;
  std::string why;
  if (!decode_sound(slot, why))
    std::fprintf(stderr, "kentouki: cannot load sound %s: %s\n", printable_excerpt(slot.path).c_str(), why.c_str());
}

int sdl_load_sound(const char* path, int copies, std::string& why) {
  MixerSound slot;
  slot.path = path;
  slot.streamed = copies == 0;
  if (sdl.audio_open && (plat.options.decode_at_load || plat.options.decode_all)) {
    if (!decode_sound(slot, why)) return -1;
  } else if (FILE* file = open_regular_file(path, PLAT_SOUND_FILE_LIMIT, why)) {
    // Headless, no sound card, or not wanted yet: only whether it can be read.
    std::fclose(file);
  } else {
    return -1;
  }
  copies = std::max(copies, 1);
  slot.first_channel = channels;
  slot.copies = copies;
  channels += copies;
  if (sdl.audio_open) mix.AllocateChannels(channels);
  sounds.push_back(slot);
  return static_cast<int>(sounds.size()) - 1;
}

bool sdl_decode_next_sound() {
  if (!sdl.audio_open || sdl.audio_nowhere) return false;
  for (MixerSound& s : sounds) {
    if (s.decoded) continue;
    decode_when_wanted(s);
    return true;
  }
  return false;
}

void sdl_play_sound(int sound, int copy, int together, int volume, bool loop) {
  if (!sdl.audio_open || sdl.audio_nowhere || sound < 0 || sound >= static_cast<int>(sounds.size())) return;
  MixerSound& s = sounds[sound];
  decode_when_wanted(s);
  if (s.music) {
    mix.PlayMusic(s.music, loop ? -1 : 0);  // restarts it, as a copy would
    return;
  }
  if (!s.chunk) return;
  for (int k = 0; k < together; k++) mix.Volume(s.first_channel + (copy - k + s.copies) % s.copies, volume);
  const int channel = s.first_channel + copy;
  mix.HaltChannel(channel);  // a copy still sounding starts again from its beginning
  mix.PlayChannel(channel, s.chunk, loop ? -1 : 0);
}

// SDL_mixer's one music stream cannot fade in while another fades out (it would wait for it, blocking the
// frame), so the next music starts on the first frame after the old one has faded.
void sdl_play_music(int sound, int fade_ms) {
  if (sdl.audio_nowhere || sound >= static_cast<int>(sounds.size())) return;
  MusicChange& m = music_change;
  if (!sdl.audio_open) {  // it starts as the device opens, after the first frame
    m.next = sound, m.fade_ms = fade_ms, m.waiting = true;
    return;
  }
  if (m.playing >= 0) {
    const MixerSound& old = sounds[m.playing];
    if (old.music && mix.PlayingMusic() && !mix.FadingMusic()) fade_ms > 0 ? mix.FadeOutMusic(fade_ms) : mix.HaltMusic();
    if (old.chunk) fade_ms > 0 ? mix.FadeOutChannel(old.first_channel, fade_ms) : mix.HaltChannel(old.first_channel);
  }
  m.next = sound, m.fade_ms = fade_ms, m.waiting = true;
  sdl_sound_step();
}

void sdl_sound_step() {
  MusicChange& m = music_change;
  if (!m.waiting || !sdl.audio_open || sdl.audio_nowhere) return;
  if (m.playing >= 0 && (sounds[m.playing].music ? mix.PlayingMusic() : mix.Playing(sounds[m.playing].first_channel)))
    return;
  m.waiting = false;
  m.playing = m.next;
  if (m.playing < 0) return;
  MixerSound& s = sounds[m.playing];
  decode_when_wanted(s);
  if (s.music) mix.FadeInMusic(s.music, -1, m.fade_ms);
  if (s.chunk) mix.Volume(s.first_channel, SOUND_FULL_VOLUME), mix.FadeInChannel(s.first_channel, s.chunk, -1, m.fade_ms);
}

// The output stage, not SDL_mixer's master volume: that one leaves the music alone.
void sdl_set_volume(int percent) {
  sound_level = percent / 100.0f;
  if (sdl.audio_open) sound_output_set_level(sound_output, sound_level);
}

void sdl_set_music_level(float level) {
  if (sdl.audio_open) mix.VolumeMusic(static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
