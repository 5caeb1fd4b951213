// Program start-up, the frame loop with its pacing and frame-rate readout, and the command line.
#pragma once
#include <string>
#include <vector>


struct RunOptions {
  bool headless = false;
  bool windowed = false;
  bool fullscreen = false;
  bool seeded = false;
  unsigned seed = 0;
  long frames = -1;             // stop after this many frames (-1: until the game quits)
  std::string keys_file;
  std::vector<long> screenshot_frames;  // sorted
  std::string screenshot_dir = ".";
  bool check_data = false;
  bool no_draw = false;          // headless: skip drawing (balance runs)
  std::string autoplay;         // "KPS[:ACC[:WORD...]]", empty when off
  std::string dump_state;       // file for the end-of-run state as JSON, empty when off
  bool classic = false;         // --classic: no typing figures on the victory and defeat screens
  bool strict = false;          // --strict: misses cost SP
  int difficulty = -1;          // --difficulty: a level (shared/difficulty.h); -1 the setting
  bool layout_qwerty = false;   // --layout qwerty: keys at their QWERTY places
  bool layout_given = false;    // --layout given (else the setting)
  bool nosound = false;         // start with all sound off
  long volume = -1;             // sound level while on, 0..100; -1: the setting (at first 100)
  std::string profile;          // --profile FILE, empty for the player's own
  bool no_profile = false;      // --no-profile: nothing read or stored
  int start_stage = 0;  // --stage: a stage's number (shared/stages.h); 0 starts on the title
  long daily_day = -1;          // --date: the daily test of that day (practice); -1 today's
  std::string language;         // --lang: one of game_languages(), empty for the setting or the system
  std::string words_file;       // --words FILE: a word list of the player's own, first of the lists
  std::string export_dir;       // --export DIR: the profile's history written there, then the program ends
};
extern RunOptions run_options;  // what the command line asked for

// Whole program: parses the command line, starts up, runs the loop, returns the exit code.
int game_main(int argc, char** argv);
// Fills `o` from the command line (and configures the autoplayer). -1 to go on, otherwise the exit code:
// 0 after --help or --version, 2 for a refused command line (with a message on stderr).
int parse_command_line(int argc, char** argv, RunOptions& o);
// The command line's one number grammar, for every option that takes a number: digits, and for a real a
// fraction and an exponent as in the data files ("4", "0.85", "1e-3"); no blank, sign or hex.
bool option_number_text(const char* text, bool real);
// Window or full screen: from the command line or the setting, else the start-up question (beside
// --classic's box, the scene SCENE_START_QUESTION, which opens as a window).
void choose_screen_mode(const RunOptions& o);
// The start-up question answered: full screen if so, the answer kept if asked to, then the first scene.
void take_start_answer();
// The title, or the stage --stage names.
void enter_first_scene(const RunOptions& o);
// Start-up steps from platform_init to the music.
enum StartResult { START_OK = 0, START_CLOSED = 1, START_DATA_FAILED = 2, START_FAILED = 3 };
StartResult game_start();
// One pass of the frame loop; false when the loop is left.
bool run_frame();
// Once the first title is up: a profile left for later is opened, and its settings taken where they differ.
void settle_profile();
// run_frame until --frames many were presented (every frame without it).
bool run_limited_frame();
// After the last frame: the state dump, the platform's end, the headless summary and run_exit_code.
void finish_run();
extern int run_exit_code;  // the program's exit code once finish_run has run
// Ends the platform (after the loop).
void game_end();
// The run's summary fields in order, each a name and its value as printed.
struct SummaryField {
  std::string name;
  std::string value;
  bool text = false;  // a word, quoted in JSON; else a number
};
std::vector<SummaryField> summary_fields(long frames);
// The one-line key=value summary printed at the end of a headless run.
std::string run_summary(long frames);
void reset_shell_state();
// Every module's reset routine, so a test or a second run starts from the start values.
void reset_all_game_state();
long frames_presented();  // frames that reached the flip since start
