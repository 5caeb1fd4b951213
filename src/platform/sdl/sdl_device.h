// The device parts the window and headless devices share: SDL's renderer draws the 640x480 picture,
// SDL_image decodes, SDL_ttf writes, SDL_mixer sounds. Each of the two makes the renderer its own way.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device.h"

struct SdlMedia {
  SDL_Renderer* renderer = nullptr;  // made by the window or headless device
  std::vector<uint32_t> presented;   // headless with logging: copy of the last flipped picture
  bool audio_open = false;
  bool audio_nowhere = false;  // the dummy device: sounds are decoded (and so checked) but never played
};
extern SdlMedia sdl;

// After the device made sdl.renderer: fonts and picture decoding. PLATFORM_OK or PLATFORM_FAILED
// (said). sdl_media_end frees every texture, font and sound; sdl_quit ends SDL itself.
int sdl_media_start();
void sdl_media_end();
void sdl_quit();
void sdl_audio_open();  // sound on the default device, or silence with one line saying why

// A sound file's bytes, read whole for SDL_mixer to decode; false (and why) when it cannot be read or an
// Ogg stream in it is cut short or damaged (sdl_sound_files.cpp).
bool sdl_read_sound_file(const char* path, std::string& bytes, std::string& why);
// A checked picture file decoded, or nullptr and why.
SDL_Surface* sdl_decode_surface(const PictureFile& file, std::string& why);

// The operations of the device interface both devices take as they are.
bool sdl_clear();
void sdl_draw_picture(int picture, const PixelRect& from, const PixelRect& to, int alpha, bool blend);
void sdl_draw_rect(const PixelRect& r, int colour, int alpha, bool blend, bool filled);
void sdl_draw_text(int x, int y, const char* text, int font, int colour, int edge_colour, int alpha);
int sdl_decode_picture(const PictureFile& file, int* w, int* h, std::string& why);
void sdl_free_picture(int picture);
int sdl_open_font(int size, int font_type);
int sdl_text_width(int font, const char* text);
bool sdl_has_glyph(int font, unsigned code_point);
int sdl_load_sound(const char* path, int copies, std::string& why);
bool sdl_decode_next_sound();
void sdl_play_sound(int sound, int copy, int together, int volume, bool loop);
void sdl_set_volume(int percent);
void sdl_set_music_level(float level);
void sdl_play_music(int sound, int fade_ms);
void sdl_sound_step();
unsigned sdl_read_pixel(bool presented, int x, int y);
bool sdl_save_picture(const char* path, std::string& why);
// Finds the Japanese face on a thread of its own, which sdl_fonts_start waits for (without it, that
// finds it itself).
void sdl_fonts_look_up();
// The parts of sdl_media_start and sdl_media_end for text and sound.
int sdl_fonts_start();
void sdl_fonts_end();
void sdl_audio_end();
