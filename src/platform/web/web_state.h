// State shared by the browser backend's source files; nothing outside src/platform/web sees it.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"

struct WebImage {
  int sheet = -1;  // the decoded picture held by the page; cells of one sheet share it
  int x = 0, y = 0, w = 0, h = 0;
};

struct WebSound {
  int page_sound = -1;  // the page's decoded buffer for it
  int copies = 3;
  int next_copy = 0;
  int last_copy = -1;
};

struct WebFont {
  int size = 16;
  int type = 0;
};

struct WebPlatform {
  PlatformOptions options;
  bool started = false;
  int blend_mode = 0;
  int blend_param = 255;
  std::vector<WebImage> images;
  std::vector<WebSound> sounds;
  std::vector<WebFont> fonts;
  int default_font = -1;
  double start_ms = 0;
  std::mt19937 rng;
  int frame = 0;  // key_snapshot calls so far
  struct KeyEvent {
    int frame;
    int code;
    bool down;
  };
  std::vector<KeyEvent> key_events;
  char script_keys[256] = {};
  char live_keys[256] = {};    // what the browser's key events say is held now
  char tapped_keys[256] = {};  // went down since the last snapshot: a tap shorter than a frame still counts
  int pressed_as[256] = {};    // by a held key's place: the scan code its press was reported as
  bool follow_letters = true;  // a letter key counts as the letter it types (follow_layout_letters)
  std::string load_error;      // why the last picture or sound did not load
};

extern WebPlatform web;

// The page's name for a file of its packs ("/material/..."), whether or not the packs hold it.
std::string web_file_path(const char* path);
void web_images_end();
void web_sounds_end();
void web_fonts_end();
