// The player's profile: settings and every stage run, wave and key press, kept in one database file
// (docs/profile.md). The game sees these calls only; store_sqlite.cpp holds the database engine's side.
// Nothing here ever stops the game: a profile that cannot be used is said so once (stderr and
// store_notice) and the game goes on without storing.
#pragma once
#include <string>
#include <vector>

// Opens the profile at `path` ("" : the player's own, $XDG_DATA_HOME/kentouki/profile.sqlite3 on the
// desktop, the page's storage in the browser), making it on first use and bringing an older one up
// to date. A file that is no database or a damaged one is moved aside to <path>.broken-<time> and a
// new profile started; one written by a newer game is left alone. False when nothing will be stored.
bool store_open(const std::string& path);
// As store_open, but where the device keeps a copy of the settings (the browser), the player's own profile
// ("") is left for store_settle: until then store_setting and store_cleared answer from the copy, and any
// other call opens it first (or, while its files are still coming, acts as with no profile).
bool store_open_later(const std::string& path);
// Opens a profile left for later once the device has its files in; true when its settings (or stages
// cleared) turned out to differ from the copy's, and the caller should read them again.
bool store_settle();
void store_close();  // ends a run still open as "left" first
bool store_active();  // a profile is open and writable, or left for later
// The message for the player when the profile could not be used as it was ("" when all is well):
// its Japanese message id, to be shown through tr() in the language of the moment.
const std::string& store_notice();

// Settings by name; `fallback` when unset or when no profile is open. Writing one stores it at once.
std::string store_setting(const char* name, const std::string& fallback);
void store_put_setting(const char* name, const std::string& value);

// A stage run as it is played. The run is written with its first wave; each wave's end writes the wave,
// its presses and the run's new totals in one transaction, so a crash loses the wave in progress only.
constexpr int STORE_TRAINING_STAGE = 5;  // the daily training's runs: apart from the four stages' records
// The word stages are stored as 6, 7 and 8 (STAGE_WORDS_FIRST on), each with records of its own.
struct StoreRun {
  int stage = 0;        // 1..4, or STORE_TRAINING_STAGE
  int normal_mode = 1;  // 1 normal, 0 practice
  int ring_mode = 1;    // 1 RING ON, 0 RING OFF
  int strict = 0;
  std::string layout;   // "auto" or "qwerty"
  int first_wave = 1;   // a run taken up again after a defeat begins at the wave lost
};
struct StoreTally {
  // A run: cleared (five waves from the first), finished (the last wave won in a run taken up again
  // after a defeat), defeated, left; a wave: won, defeated, left.
  std::string result;
  int wave = 0;         // a wave: 1..5; a run: the waves won
  double fight_seconds = 0;
  int presses = 0;      // letter presses
  int strikes = 0;      // presses that struck an enemy
  int misses = 0;       // presses that struck nothing
  int hits = 0;         // enemies struck (one press can strike several)
  int words = 0;        // words finished (word stages)
};
struct StorePress {
  long t_ms = 0;        // from the start of the wave's fight
  char pressed = 'A';
  char asked = 0;       // 0: no target was ready
  bool struck = false;
  long ms = -1;         // time the typist took for it; -1: unknown
  std::string kana;     // a word stage's kana the press was meant for; empty otherwise
};
void store_run_begin(const StoreRun& run);
// A wave fought to its end (or left); `run` holds the run's totals so far and its result if it ends here.
bool store_run_wave(const StoreTally& wave, const std::vector<StorePress>& presses, const StoreTally& run);
// The run ends with no wave after the last one written (left at a menu): its result only.
void store_run_end(const std::string& result);

// Personal bests of a stage in a mode, from the cleared runs, and when it was last played at all.
struct StoreBest {
  int clears = 0;
  double best_speed = -1;    // striking presses per second, of clears at 90 % accuracy or better; -1 none
  double best_words_per_minute = -1;  // of the same clears, in a word stage; -1 none
  double fastest_clear = -1; // fight seconds of the quickest clear; -1 none
  long last_played_day = -1; // local day (below) of its latest run; -1 never played
};
StoreBest store_best(int stage, int normal_mode);
bool store_cleared(int stage, int normal_mode);  // a stage (1..4 or a word stage) cleared at least once in the mode

// One press that had a letter asked for, as the weak keys read it.
struct StoreRecentPress {
  long long run_id = 0;
  int stage = 0;          // its run's
  char asked = 'A';
  char pressed = 'A';
  bool struck = false;
  long ms = -1;           // -1: unknown
  double age_days = 0;    // how long ago its run began
};
constexpr int STORE_RECENT_DAYS = 14;  // what "recent" means for the weak keys and the training
// The presses with a letter asked of the runs begun in the last `days` days, oldest run first; empty
// without a profile.
std::vector<StoreRecentPress> store_recent_presses(int days);
// The player's recent pace: the fights of the waves of the runs begun in the last `days` days.
struct StorePace {
  int waves = 0;
  int strikes = 0;  // presses that struck
  int presses = 0;
  double fight_seconds = 0;
};
StorePace store_recent_pace(int days);
long store_run_count();  // runs stored; -1 without a profile

// Days are the player's local calendar days, counted from 1970-01-01 (day 0).
long store_today();
std::vector<long> store_play_days();  // every day with a run, newest first
double store_day_seconds(long day);   // fight seconds of the runs begun that day
// A wave fought to its end (won or lost) with at least one letter pressed: its day, speed (striking
// presses per second) and accuracy (share of presses that struck).
struct StoreWaveFigures {
  long day = 0;
  double speed = 0;
  double accuracy = 0;
};
// The waves of the latest `days` days that had such a wave, oldest day first.
std::vector<StoreWaveFigures> store_wave_figures(int days);
