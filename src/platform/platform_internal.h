// The platform core's state, shared by its files and read by the devices; nothing outside src/platform
// sees it. No SDL and no Emscripten here: every device shares it.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/control.h"
#include "platform/device.h"
#include "platform/platform.h"

// A picture file, checked as it is loaded and decoded when first drawn, or ahead in the frames' sleeps
// (decode_ahead), or at once with PlatformOptions::decode_at_load: a player waits for no
// picture of a screen not shown yet, and the memory holds none.
struct PictureSource {
  std::string path;
  int max_w = 0, max_h = 0;  // the limits it was loaded within
  int w = 0, h = 0;          // its size, from its header
  int picture = -1;          // the device's picture, once decoded
  bool failed = false;       // it did not decode when first wanted: it draws nothing
};

struct ImageSlot {
  int source = -1;  // in plat.picture_sources; the cells of one sheet share it
  PixelRect src{0, 0, 0, 0};
};

struct SoundSlot {
  int sound = -1;  // the device's sound
  int copies = 3;
  int next_copy = 0;
  int last_copy = -1;
  int starts_frame = -1;  // the frame of the latest start, and how many starts it had
  int starts_in_frame = 0;
};

struct KeyEvent {
  int frame;
  int code;
  bool down;
};

struct PlatformState {
  PlatformOptions options;
  const PlatformDevice* device = nullptr;  // chosen by platform_configure
  bool started = false;
  bool windowed = false;
  bool window_closed = false;
  int icon_id = 0;
  std::string caption = "kentouki";
  int blend_mode = 0;
  int blend_param = 255;
  float music_level = 1.0f;  // duck_music's share of the music's level, back to 1 at each flip
  int draw_dx = 0;  // set_draw_offset: every picture, rectangle and text moved by this much
  int draw_dy = 0;
  std::vector<ImageSlot> images;
  std::vector<PictureSource> picture_sources;
  bool decoding_ahead = false;  // decode_ahead was called
  size_t ahead_from = 0;        // picture_sources before it are decoded or failed
  double decode_ms_per_megapixel = 10;  // of the last large decodes, for what a sleep has room for
  bool sounds_ahead = true;     // the device may have sounds left to decode ahead
  double sound_decode_ms = 3;   // the longest one so far
  long long picture_bytes = 0;  // pictures loaded, decoded or to be, 4 bytes a pixel
  long long picture_budget = (long long)PICTURE_BUDGET_MB << 20;
  std::vector<SoundSlot> sounds;
  int music = INVALID_HANDLE;  // the handle play_music last asked for
  std::vector<int> fonts;  // the device's font of each handle
  // Widths already measured, by device font and text: measuring runs the font's hinting each time.
  std::unordered_map<std::string, int> text_widths;
  int default_font = -1;
  double fake_ms = 0;                // the headless device's clock
  double fake_step = 1000.0 / 60.0;  // its advance per flip
  std::mt19937 rng;
  int frame = 0;                     // key_snapshot calls so far
  std::vector<KeyEvent> key_events;  // in frame order from next_key_event on (sorted when needed)
  size_t next_key_event = 0;         // the first event not yet applied
  bool key_events_sorted = true;
  char script_keys[256] = {};
  std::vector<KeyPress> presses_coming;  // gone down since the last key_snapshot
  std::vector<KeyPress> presses;         // what key_presses gives
  std::vector<PlatformCall> calls;
  std::string load_error;              // why the last picture or sound did not load
  bool box_scripted = false;           // the start-up question answers box_button
  int box_button = 0;
  bool layout_injected = false;        // key_character answers from injected_characters
  bool follow_letters = true;          // follow_layout_letters: a letter key counts as the letter it types
  char injected_characters[256];       // as key_character, per scan code
  std::string (*summary)() = nullptr;  // the shell's summary line, for the host
  std::string (*state_json)() = nullptr;  // the shell's state as --dump-state writes it, for the host
  long (*run_count)() = nullptr;  // the runs the profile holds, for the host
  void (*lost_display)() = nullptr;  // the shell's last writes when the display is gone
};

extern PlatformState plat;

constexpr float MUSIC_RECOVERY_PER_FRAME = 0.05f;
// One flip's glide of a ducked music back towards its full level.
void plat_step_music_level();

const PlatformDevice& plat_device();  // the configured one
// What the start-up box's outcome means. A Yes/No box has no cancel, so ESC and closing it take the
// default, Yes, as a box that cannot be shown does.
inline int plat_fullscreen_answer(int button) { return button >= 0 ? button : BOX_YES; }

// A device saw a key go down (not a repeat): it joins the next key_snapshot's presses.
void plat_key_went_down(int code, int ms, bool shift);

void plat_log(const char* op, std::initializer_list<int> values, const char* text = nullptr);
bool plat_drawing();  // started with drawing on
// A picture of w x h pixels within max_w x max_h and within the budget of all pictures held
// (plat.picture_bytes counts what is loaded; budget false: not that); false and why when not.
bool plat_picture_fits(long w, long h, int max_w, int max_h, std::string& why, bool budget = true);
// A picture file read and checked before anything is decoded, and the size its header gives: false (and
// why) when it is not a PNG or
// JPEG, the size its header gives does not fit (plat_picture_fits), or its data stops before its end.
bool plat_read_picture_file(const char* path, int max_w, int max_h, std::string& bytes, const char*& type,
                            std::string& why, int* w = nullptr, int* h = nullptr);
// The same checks but the budget (a picture loaded earlier and decoded now is already counted), and the
// size its header gives.
bool plat_check_picture_file(const char* path, int max_w, int max_h, std::string& bytes, const char*& type, int* w,
                             int* h, std::string& why);
// Decodes pictures and sounds not decoded yet while `ms` leaves room (decode_ahead); the ms left.
int plat_decode_ahead(int ms);
constexpr long PLAT_SOUND_FILE_LIMIT = 64L << 20;  // bytes; a larger sound file is refused
