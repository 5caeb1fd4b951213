// Sound through Web Audio: the page keeps each sound's copies; one master gain sets the level, and the
// music's own gain before it is ducked under a strike.
#include <emscripten.h>

#include "platform/web/web_device.h"

EM_JS(int, page_load_sound, (const char* path), { return Module.kt.loadSound(UTF8ToString(path)); });
EM_JS(void, page_play_sound, (int sound, int copy, int loop), { Module.kt.playSound(sound, copy, loop); });
EM_JS(void, page_play_music, (int sound, int fade_ms), { Module.kt.playMusic(sound, fade_ms); });
EM_JS(void, page_free_sounds, (), { Module.kt.freeSounds(); });
EM_JS(void, page_set_volume, (double level), { Module.kt.setVolume(level); });
EM_JS(void, page_set_music_level, (double level), { Module.kt.setMusicLevel(level); });

int web_load_sound(const char* path, int, std::string& why) {
  const std::string full = web_file_path(path);
  const int sound = full.empty() ? -2 : page_load_sound(full.c_str());
  why = sound == -2 ? "no such file" : "the browser could not decode it";
  return sound < 0 ? -1 : sound;
}

// Web Audio plays every copy at full volume; lowering copies started together is the SDL mixer's.
void web_play_sound(int sound, int copy, int, int, bool loop) { page_play_sound(sound, copy, loop ? 1 : 0); }

void web_play_music(int sound, int fade_ms) { page_play_music(sound, fade_ms); }

void web_set_volume(int percent) { page_set_volume(percent / 100.0); }

void web_set_music_level(float level) { page_set_music_level(level); }

void web_sounds_end() { page_free_sounds(); }
