// The seam between the platform's portable core and a device. The core (the files directly in
// src/platform/) implements platform.h and control.h once for every device: handle tables, file and
// size checks, blending state, sound-copy rotation, scripted keys, random numbers, the call log. A
// device only does what its hardware must: the picture, decoding, sound, keys, the clock, the boxes.
// A build links one device set; exactly one of its files defines platform_device_for, which the core
// asks once, in platform_configure.
#pragma once
#include <string>
#include <vector>

#include "platform/control.h"

struct PixelRect {
  int x, y, w, h;
};

// A picture file the core has read and checked, for a device to decode.
struct PictureFile {
  const char* path;
  const std::string& bytes;
  const char* type;  // "PNG" or "JPG"
  int max_w, max_h;  // the size its header gave may not be exceeded once decoded
};

// A device fills it with designated initializers, every field named (nullptr where it leaves a part to the
// core), so that entries in the wrong order do not compile.
struct PlatformDevice {
  const char* name;
  // The 640x480 picture (a window, a picture in memory, the page's canvas), sound and the font, sized
  // and named from the core's settings. PLATFORM_OK, or an error of platform_init after saying why;
  // close() undoes a partial open too.
  int (*open)();
  void (*close)();
  int (*pump_messages)();  // nonzero once the player closed the game
  bool (*clear)();         // the picture black; false on failure
  void (*present)();       // shows the finished picture
  // Drawing (only while the core draws): alpha 0..255; blend: the source's own alpha counts.
  void (*draw_picture)(int picture, const PixelRect& from, const PixelRect& to, int alpha, bool blend);
  void (*draw_rect)(const PixelRect& r, int colour, int alpha, bool blend, bool filled);
  void (*draw_text)(int x, int y, const char* text, int font, int colour, int edge_colour, int alpha);
  // The device's number for a decoded picture, or -1 and why; free_picture drops one.
  int (*decode_picture)(const PictureFile& file, int* w, int* h, std::string& why);
  void (*free_picture)(int picture);
  // A device that holds its pictures itself (the page's packs) gives its number for one by its path, and
  // its size, or -1 and why; the core then checks the size. Null: the core reads and checks the file,
  // and decode_picture decodes it.
  int (*open_picture)(const char* path, int* w, int* h, std::string& why);
  int (*open_font)(int size, int font_type);     // the device's number, -1 if none
  int (*text_width)(int font, const char* text);  // pixels
  bool (*has_glyph)(int font, unsigned code_point);  // null: the device cannot tell
  // The device's number for a sound that can sound `copies` times at once, or -1 and why; copies 0: music,
  // which a device may stream as it plays rather than decode at once. A device may decode it only when
  // first played; decode_next_sound then decodes one not decoded yet, false when none is left (null:
  // nothing to decode ahead).
  int (*load_sound)(const char* path, int copies, std::string& why);
  bool (*decode_next_sound)();
  // Restarts that copy; it and the `together` - 1 copies before it (started in this frame too) play at
  // `volume` (0..SOUND_FULL_VOLUME).
  void (*play_sound)(int sound, int copy, int together, int volume, bool loop);
  void (*set_volume)(int percent);
  void (*add_held_keys)(char keys[256]);  // marks the keys the player holds down
  // As key_character, -1 when the device cannot tell; null: a device whose keys are QWERTY's.
  int (*key_character)(int key_code);
  int (*now_ms)();
  void (*sleep_ms)(int ms);
  // Sleeps up to ms, ending early when a key goes down or the window needs drawing (true then);
  // null: sleep_ms.
  bool (*sleep_or_key)(int ms);
  // True when the last present showed what the one before it did, so nothing was sent; null: cannot tell.
  bool (*presented_unchanged)();
  // The start-up question's box: BOX_YES or BOX_NO (plat_fullscreen_answer: a box closed or never shown
  // is BOX_YES); null: the device cannot start full screen, and nothing is asked.
  int (*ask_fullscreen)(const char* text, const char* caption);
  void (*show_error)(const char* title, const char* message);    // beyond the line on stderr
  void (*toggle_fullscreen)();
  unsigned (*read_pixel)(bool presented, int x, int y);  // 0xRRGGBB; null: no read-back
  bool (*save_picture)(const char* path, std::string& why);
  // Runs the frames when the host calls them (returns at once); null: the core's own loop.
  void (*run)(bool (*frame)(), void (*ended)());
  // The player's profile file (made ready to open), the store's journal mode, and what follows each
  // write; null: the desktop's (store_path.cpp).
  std::string (*profile_path)(std::string& why);
  const char* (*profile_journal)();
  void (*profile_written)();
  // A small copy of the profile's settings kept where it reads at once, so that the title needs no profile
  // (store_copy.h): profile_copy gives it (true: the title may be drawn from `copy`; "" when no profile
  // exists yet), profile_keep_copy replaces it, and profile_ready says the profile's files are in and it
  // may be opened. Null: no copy, the profile is opened before the title.
  bool (*profile_copy)(std::string& copy);
  void (*profile_keep_copy)(const std::string& copy);
  bool (*profile_ready)();
  // The languages the player's system asks for, as device_languages; null: the desktop's locale.
  std::vector<std::string> (*languages)();
  // The music's own level under the one level, 0..1 (ducked under a strike); null: it cannot be set.
  void (*set_music_level)(float level);
  // Hands the player a file to keep (the browser's download); null: the device has none.
  bool (*download)(const std::string& name, const std::string& bytes, std::string& why);
  // The music: the one playing fades out over fade_ms, then `sound` (-1: none) fades in and plays round
  // and round. Null: it starts at once, as a looped sound.
  void (*play_music)(int sound, int fade_ms);
  // After each present, what a device does as time goes on (a fade's next step); null: nothing.
  void (*sound_step)();
  void (*copy_text)(const char* text);  // onto the system's clipboard; null: the device has none
};

constexpr int SOUND_FULL_VOLUME = 128;

// Defined by the device set the build links.
const PlatformDevice* platform_device_for(const PlatformOptions& options);
