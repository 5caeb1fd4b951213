// State shared by the platform's source files; nothing outside src/platform sees it.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"

struct ImageSlot {
  SDL_Texture* texture = nullptr;  // shared by the cells of one sheet
  SDL_Rect src{0, 0, 0, 0};
};

struct SoundSlot {
  Mix_Chunk* chunk = nullptr;  // null in headless runs: nothing is decoded there
  int first_channel = 0;
  int copies = 3;
  int next_copy = 0;
  int last_copy = -1;
};

struct FontSlot {
  TTF_Font* glyphs = nullptr;
  TTF_Font* outline = nullptr;  // same face with a 1-px outline; null for the plain type
  int type = 0;
};

struct PlatformState {
  PlatformOptions options;
  bool started = false;
  bool windowed = false;
  bool window_closed = false;
  bool audio_open = false;
  int icon_id = 0;
  std::string caption = "kentouki";
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;   // 640x480 target in a window; scaled to fit on flip
  SDL_Surface* surface = nullptr;  // headless: the 640x480 picture itself
  std::vector<uint32_t> presented; // headless with logging: copy of the last flipped picture
  int blend_mode = 0;
  int blend_param = 255;
  std::vector<ImageSlot> images;
  std::vector<SoundSlot> sounds;
  std::vector<FontSlot> fonts;
  int channels = 0;
  int default_font = -1;
  std::string font_path;
  double fake_ms = 0;
  double fake_step = 1000.0 / 60.0;
  uint32_t start_ticks = 0;
  std::mt19937 rng;
  int frame = 0;  // key_snapshot calls so far
  struct KeyEvent { int frame; int code; bool down; };
  std::vector<KeyEvent> key_events;
  char script_keys[256] = {};
  std::vector<PlatformCall> calls;
  int lock_fd = -1;
};

extern PlatformState plat;

inline bool plat_logging() { return plat.options.log_calls; }
void plat_log(const char* op, std::initializer_list<int> values, const char* text = nullptr);
bool plat_drawing();  // a picture exists and drawing is on
// Text textures cache.
void plat_text_reset();
void plat_audio_init();
void plat_audio_end();
void plat_fonts_end();
void plat_images_end();
bool plat_find_japanese_font(std::string& path);
int dik_from_scancode(SDL_Scancode sc);
void plat_window_size(int& w, int& h);  // a new window's size: the biggest whole multiple of 640x480
void plat_quiet_alsa();  // before opening audio: no ALSA noise on stderr
