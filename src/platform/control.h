// Controls of the platform for the shell, tests and tools: the device's choice, scripted keys, the
// fake clock, the call log and read-back of presented pixels. Scenes never use this.
#pragma once
#include <string>
#include <vector>

struct PlatformOptions {
  bool headless = false;     // offscreen software rendering, fake clock, no audio device
  bool seeded = false;       // seed given: random_upto is repeatable
  unsigned seed = 0;
  bool log_calls = false;    // record draw and sound calls (tests)
  bool render = true;        // false: drawing calls do nothing (fast balance runs)
  bool decode_all = false;   // checking the files: headless too, every sound decoded whole, the music too
  // Everything made before the first frame: each picture and sound decoded as it is loaded (so with
  // decode_all), the sound device opened with the window.
  bool decode_at_load = false;
};

// Chooses the device once; call before platform_init. Also resets every platform state.
void platform_configure(const PlatformOptions& options);
// Whether this build runs headless apart from a player's runs. The page has one kind of run only, which
// --frames ends and --no-draw thins without --headless.
bool platform_offers_headless();

// Scripted keys: at frame F (F = number of key_snapshot calls made before), key `code` goes down/up.
void platform_key_event(int frame, int code, bool down);
void platform_clear_key_events();
int platform_frame();  // key_snapshot calls so far

// Fake clock (headless): advances 1000/60 ms per flip; sleeping takes no time.
void platform_set_clock_step(double ms_per_flip);  // tests: a faster or slower display
// Tests and tools: the profile's clock, in seconds since 1970 (UTC), for the runs it stores and the
// days it counts; 0 (as platform_configure sets it) is the real time.
void store_pin_clock(long long unix_seconds);
// Tests: the openings so far that read the whole profile to find damage (one closed cleanly is trusted).
int store_whole_checks();
// The start-up question's box is answered with this button (1 Yes, 0 No, -1 closed, BOX_FAILS: the box
// could not be shown). Unscripted, headless runs answer Yes.
constexpr int BOX_FAILS = -2;
constexpr int BOX_NO = 0;
constexpr int BOX_YES = 1;
void platform_script_box(int button);
// The keyboard layout key_letter and key_character report, as what the keys of each letter row type
// from the Q, A and Z keys rightwards ("azertyuiop", "qsdfghjklm", "wxcvbn,"); anything but a-z types
// no letter. Unset, the device's layout counts (QWERTY's when it cannot tell). platform_configure
// clears it.
void platform_inject_layout(const char* top, const char* middle, const char* bottom);
// Tests: the player closes the window (pump_messages reports it from now on).
void platform_close_window();

// Call log. op is the operation's name ("draw_image", "play_sound", "sleep_ms", ...).
struct PlatformCall {
  std::string op;
  int v[6] = {0, 0, 0, 0, 0, 0};  // the int arguments in the order the operation takes them
  std::string text;                // path or text, when the operation takes one
};
const std::vector<PlatformCall>& platform_calls();
void platform_clear_calls();
int platform_count_calls(const char* op);

// The picture presented by the last flip_screen (0xRRGGBB), and a PNG of it (the page keeps it under
// that name instead). The PNG is written whole or not at all; on failure *why (if given) says why.
unsigned platform_presented_pixel(int x, int y);
bool platform_save_screenshot(const char* path, std::string* why = nullptr);
// Tests: called after every flip_screen, once the picture is presented (nullptr: none).
void platform_set_present_hook(void (*hook)());
// The current back buffer (what has been drawn since the last clear).
unsigned platform_back_pixel(int x, int y);

// Tests: the budget of all loaded pictures, in bytes (platform_configure sets PICTURE_BUDGET_MB again).
void platform_set_picture_budget(long long bytes);
// Tests: the picture files decoded so far (the cells of one sheet are one file).
int platform_pictures_decoded();

// Tests: the characters of `text` the game's font has no glyph for, each once (all of it when the
// platform has not started or its device cannot tell).
std::string platform_missing_glyphs(const std::string& text);

// Sounds: which copy (0..2) the last play_sound of this handle used, -1 if none yet. The call log's
// play_sound also holds that copy and the volume (0..128) each copy started in this frame plays at.
int platform_last_sound_copy(int sound);
// Presents an image of an ongoing failure to the user (stderr, plus a message box if a display exists).
void platform_show_error(const char* title, const char* message);
// What the host may ask for at any time while the game runs (the page's window.kentouki.summary()):
// the line a headless run prints at its end.
void platform_set_summary(std::string (*summary)());
// And what --dump-state would write now (the page's window.kentouki.dump()).
void platform_set_state_dump(std::string (*state_json)());
// And the runs the profile holds, -1 without one (the page's window.kentouki.runs()).
void platform_set_run_count(long (*runs)());
// What to write before the program ends at once, its display gone (the X server lost): the wave being
// fought, stored as left.
void platform_on_lost_display(void (*save)());
