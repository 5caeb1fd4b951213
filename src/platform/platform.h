// The game's only window to the outside world: screen, text, sound, keyboard, clock, random numbers.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Handles are ints; -1 (or any value no load returned) is invalid and is ignored by every call.
constexpr int INVALID_HANDLE = -1;

constexpr int DX_FONTTYPE_NORMAL = 0;
constexpr int DX_FONTTYPE_EDGE = 1;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 3;

constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;

constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;

// Every text the player reads goes through tr(): the Japanese text is the message id (xgettext keyword
// `tr`), and the result is that text in the player's language, valid for the whole run. A translation
// keeps its id's printf conversions (one that does not is left out), so a format stays a safe format.
const char* tr(const char* japanese);
// Marks a text for translation where it cannot be translated yet (a table): tr() it where it is shown.
constexpr const char* tr_later(const char* japanese) { return japanese; }
// The languages the game has texts for: "ja" (the texts as written) first, then one per catalogue.
const std::vector<std::string>& game_languages();
// Shows every text in that language from now on. False, and the language kept, when it is none of
// game_languages() or its catalogue cannot be read (said on stderr). platform_configure sets "ja" and
// forgets the catalogues read; until then what tr() gave stays valid.
bool set_language(const char* code);
const char* current_language();
// The languages the player's system asks for, most wanted first, as codes ("ja", "en", "fr"): the
// locale (LC_ALL, LC_MESSAGES, LANG; C and POSIX are none) or the browser's languages.
std::vector<std::string> device_languages();
// The language code of a locale name or language tag: "ja_JP.UTF-8" and "en-US" -> "ja", "en";
// "" for "C", "POSIX" and anything that names no language.
std::string language_code(const char* tag);

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

// Start-up
void set_window_icon(int resource_id);
void set_window_title(const char* caption);
void set_windowed(int windowed);
// Asks "full screen?" in the system's message box (the classic game's question); returns 1 for yes (also
// when no box can be shown), 0 for no, and 0 where the game cannot start full screen.
int ask_fullscreen(const char* text, const char* caption);
// Whether the game can start full screen, so that the question is asked: the page cannot (a page goes
// full screen only on a click).
bool can_start_fullscreen();
// Starts the chosen device, fonts and pictures. On failure a message has been shown and nothing is
// left started.
constexpr int PLATFORM_OK = 0;
constexpr int PLATFORM_ALREADY_RUNNING = 1;  // another copy of the game runs: leave quietly
constexpr int PLATFORM_FAILED = 2;           // no display, no Japanese font, ...
int platform_init();
void platform_end();
// The frame loop: frame() once a frame until it returns false, then ended() once. Where the host runs
// the frames (a browser page), this returns at once and they are called from there.
void platform_run(bool (*frame)(), void (*ended)());

// Frame
int pump_messages();  // nonzero once the window has been closed
int clear_screen();   // nonzero on failure
void flip_screen();
int now_ms();
void sleep_ms(int ms);
// As sleep_ms, but a key going down (or the window wanting to be drawn again) ends it early, so the key's
// frame starts at once; true when it ended early.
bool sleep_or_key(int ms);
// The last flip_screen showed the same picture as the one before it (false where the device cannot tell).
bool picture_unchanged();
void key_snapshot(char keys[256]);  // indexed by DirectInput scan code
// A key that went down: its scan code, when (now_ms's clock), and whether a Shift key was held.
struct KeyPress {
  int code;
  int ms;
  bool shift;
};
// The keys that went down before the last key_snapshot and after the one before it, in the order they
// went down, however many in one frame (a key pressed and let go within the frame too).
const std::vector<KeyPress>& key_presses();
// The letter (0..25) the key with this scan code types in the player's keyboard layout, -1 if none.
int key_letter(int key_code);
// What that key types, as its label shows it: printable ASCII with letters in capitals; 0 for anything
// else (no character, a dead key, a letter outside ASCII).
int key_character(int key_code);
// The player's choice: the layout's letters (true) or QWERTY's places (false, --layout qwerty). A backend
// that may not know the layout's letters beforehand (the browser) then counts a letter key as the letter
// it types; one that reads the layout (the desktop) has nothing to do.
void follow_layout_letters(bool follow);
int random_upto(int n);             // uniform 0..n inclusive
// Today on the player's own calendar: days from 1970-01-01 (day 0).
long local_day_today();

// Pictures (PNG or JPEG, at most PICTURE_MAX_SIDE pixels a side; a sheet at most 4x the size of its cells;
// all of them decoded at most PICTURE_BUDGET_MB, past which a picture is refused)
constexpr int PICTURE_MAX_SIDE = 4096;
constexpr long PICTURE_BUDGET_MB = 256;
int load_image(const char* path);
int load_image_within(const char* path, int max_w, int max_h);  // a picture of at most max_w x max_h
int load_image_cells(const char* path, int total, int across, int down, int cell_w, int cell_h,
                     int* handles);
// Why the last load_image, load_image_cells or load_sound failed ("" after a success).
const char* last_load_error();
int image_size(int image, int* w, int* h);
// A picture is decoded when first drawn, a sound when first played. From this call on, the sleeps
// between frames also decode the ones not used yet, in the order loaded, as long as a sleep has room.
void decode_ahead();
void draw_image(int x, int y, int image, int transparent);
void draw_image_stretched(int x1, int y1, int x2, int y2, int image, int transparent);
void draw_rect(int x1, int y1, int x2, int y2, int colour, int filled);
void set_blend(int mode, int param);
// Moves everything drawn after it by (dx, dy) until set again (a shaken screen); the call log keeps the
// positions asked for.
void set_draw_offset(int dx, int dy);
int make_colour(int r, int g, int b);

// Text (UTF-8). Widths are of whole texts in pixels.
int create_font(int size, int font_type);
void draw_text(int x, int y, const char* text, int colour, int font, int edge_colour);
void draw_text_default(int x, int y, const char* text, int colour);
void draw_text_format(int x, int y, int colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int text_width(const char* text, int bytes, int font);
int text_width_default(const char* text, int bytes);

// Sound
int load_sound(const char* path, int copies);
int load_music(const char* path);  // a sound for play_music, which the device may stream as it plays
void play_sound(int sound, int play_type, int from_start);
// Drops the music to `percent` of its level, from which it glides back to full at each flip, in about
// a fifth of a second (a strike is heard over it).
void duck_music(int percent);
// The music of the place the player is in: the music playing fades out over fade_ms, then `sound` fades in
// and plays round and round; an invalid handle fades to silence. Asking for the music playing does nothing.
void play_music(int sound, int fade_ms);

// Files (data, key scripts): a regular file of at most max_bytes, or nullptr / false and why not.
// FIFOs, devices and folders are refused without waiting on them.
FILE* open_regular_file(const char* path, long max_bytes, std::string& why);
bool read_regular_file(const char* path, long max_bytes, std::string& bytes, std::string& why);
// Text files (data, key scripts) may start with a UTF-8 byte-order mark, as some editors save them: it
// is no part of the text, and readers skip it.
std::string without_utf8_bom(const std::string& text);
void skip_utf8_bom(FILE* file);  // at the start of the file
// Writes the whole file or nothing (a temporary file renamed into place, every write and the close
// checked): false, any old file untouched, and why, on a failure.
bool write_whole_file(const std::string& path, const std::string& bytes, std::string& why);
// A folder and those above it made where missing (private to the player); false and why when it cannot be.
bool make_folder(const std::string& path, std::string& why);
// The folder of the player's data ($XDG_DATA_HOME/kentouki, ~/.local/share/kentouki), not made; "" and why
// when neither variable names one.
std::string player_data_folder(std::string& why);
// A folder of it by `name` ("words"), made when `make`; "" and why when there is none.
std::string player_folder(const char* name, bool make, std::string& why);
// The regular files of a folder (no links, no hidden files), by name.
std::vector<std::string> folder_files(const std::string& folder);
// A file handed to the player to keep where the device offers it (the browser's download).
bool platform_offers_download();
bool offer_download(const std::string& name, const std::string& bytes, std::string& why);

// Outside text as a message may echo it: at most max_chars printable characters, other bytes as \xNN,
// "..." when cut.
std::string printable_excerpt(const std::string& text, size_t max_chars = 80);

// Desktop comforts beside the operations above (the shell's F11, Alt+Enter, F10, --volume).
void toggle_fullscreen();            // window <-> full screen, at any time
void copy_text(const char* text);    // onto the player's clipboard, where the device has one
void set_sound_volume(int percent);  // every sound's level, 0 (silent) to 100

// The player's profile: the database it is kept in.
#include "platform/database.h"
