// State shared by the platform's source files; nothing outside src/platform sees it.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sound_output.h"

struct ImageSlot {
  SDL_Texture* texture = nullptr;  // shared by the cells of one sheet
  SDL_Rect src{0, 0, 0, 0};
};

struct SoundSlot {
  Mix_Chunk* chunk = nullptr;  // null in headless runs: nothing is decoded there
  Mix_Music* music = nullptr;  // a long file, streamed instead of decoded whole
  std::shared_ptr<std::string> music_bytes;  // the file the stream reads from
  int first_channel = 0;
  int copies = 3;
  int next_copy = 0;
  int last_copy = -1;
  int starts_frame = -1;  // the frame of the latest start, and how many starts it had
  int starts_in_frame = 0;
};

struct FontSlot {
  TTF_Font* glyphs = nullptr;
  TTF_Font* outline = nullptr;  // same face with a 1-px outline; null for the plain type
  int type = 0;
};

struct PlatformState {
  PlatformOptions options;
  const PlatformBackend* backend = nullptr;  // chosen by platform_configure
  bool started = false;
  bool windowed = false;
  bool window_closed = false;
  bool audio_open = false;
  bool audio_nowhere = false;  // the dummy device: sounds are decoded (and so checked) but never played
  float sound_level = 1.0f;    // set_sound_volume's level, 0..1, for music and effects alike
  SoundOutput sound_output;    // the device's last stage; its audio thread runs it
  int icon_id = 0;
  std::string caption = "kentouki";
  SDL_Renderer* renderer = nullptr;  // made by the backend; draws the 640x480 picture
  std::vector<uint32_t> presented;   // headless with logging: copy of the last flipped picture
  int blend_mode = 0;
  int blend_param = 255;
  std::vector<ImageSlot> images;
  long long picture_bytes = 0;  // decoded pictures held, 4 bytes a pixel
  long long picture_budget = (long long)PICTURE_BUDGET_MB << 20;
  std::vector<SoundSlot> sounds;
  std::vector<FontSlot> fonts;
  int channels = 0;
  int default_font = -1;
  std::string font_path;
  double fake_ms = 0;                // headless clock
  double fake_step = 1000.0 / 60.0;  // headless clock's advance per flip
  std::mt19937 rng;
  int frame = 0;  // key_snapshot calls so far
  struct KeyEvent { int frame; int code; bool down; };
  std::vector<KeyEvent> key_events;  // in frame order from next_key_event on (sorted when needed)
  size_t next_key_event = 0;         // the first event not yet applied
  bool key_events_sorted = true;
  char script_keys[256] = {};
  std::vector<PlatformCall> calls;
  std::string load_error;  // why the last picture or sound did not load
  bool box_scripted = false;  // headless: the start-up question answers box_button
  bool layout_injected = false;   // key_character answers from injected_characters
  char injected_characters[256];  // as key_character, per scan code
  int box_button = 0;
};

extern PlatformState plat;

const PlatformBackend& plat_backend();  // the configured one
// What the start-up box's outcome means. A Yes/No box has no cancel, so ESC and closing it take the
// default, Yes, as a box that cannot be shown does.
inline int plat_fullscreen_answer(bool shown, int button) { return shown && button >= 0 ? button : BOX_YES; }

void plat_log(const char* op, std::initializer_list<int> values, const char* text = nullptr);
bool plat_drawing();  // a picture exists and drawing is on
// Text textures cache.
void plat_text_reset();
void plat_audio_init();
void plat_audio_end();
void plat_fonts_end();
void plat_images_end();
bool plat_find_japanese_font(std::string& path);
constexpr long PLAT_SOUND_FILE_LIMIT = 64L << 20;  // bytes; a larger sound file is refused
// A sound file's bytes, read whole; false (and plat.load_error) when it cannot be read or an Ogg stream in
// it is cut short or damaged.
bool plat_read_sound_file(const char* path, std::string& bytes);
// A picture file decoded, or nullptr (and plat.load_error) when it is not one, is damaged, is larger than
// allowed or would take the pictures held past their budget (plat.picture_bytes counts what is kept).
SDL_Surface* plat_load_picture(const char* path, int max_w, int max_h);
