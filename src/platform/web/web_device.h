// The browser device's parts, shared by its source files; nothing outside src/platform/web sees them.
// The page's JavaScript (page.js, pictures.js, text.js, sound.js) does the drawing and the sound.
#pragma once
#include <string>
#include <vector>

#include "platform/device.h"

extern const PlatformDevice web_device;

struct WebDevice {
  bool open = false;
  double start_ms = 0;
  char live_keys[256] = {};    // what the browser's key events say is held now
  char tapped_keys[256] = {};  // went down since the last snapshot: a tap shorter than a frame still counts
  int pressed_as[256] = {};    // by a held key's place: the scan code its press was reported as
};
extern WebDevice web;

// The page's name for a file of its packs ("/material/..."), whether or not the packs hold it.
std::string web_file_path(const char* path);

bool web_clear();
void web_present();
void web_draw_picture(int picture, const PixelRect& from, const PixelRect& to, int alpha, bool blend);
void web_draw_rect(const PixelRect& r, int colour, int alpha, bool blend, bool filled);
int web_open_picture(const char* path, int* w, int* h, std::string& why);
void web_free_picture(int picture);
bool web_save_picture(const char* path, std::string& why);
bool web_download(const std::string& name, const std::string& bytes, std::string& why);
void web_pictures_end();
void web_draw_text(int x, int y, const char* text, int font, int colour, int edge_colour, int alpha);
int web_open_font(int size, int font_type);
int web_text_width(int font, const char* text);
void web_fonts_end();
int web_load_sound(const char* path, int copies, std::string& why);
void web_play_sound(int sound, int copy, int together, int volume, bool loop);
void web_set_volume(int percent);
void web_set_music_level(float level);
void web_play_music(int sound, int fade_ms);
void web_sounds_end();
std::string web_profile_path(std::string& why);
void web_profile_written();
const char* web_profile_journal();
bool web_profile_copy(std::string& copy);
void web_profile_keep_copy(const std::string& copy);
bool web_profile_ready();
std::vector<std::string> web_languages();
