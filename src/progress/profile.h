// The player's profile as the game reads it: every stage run, wave and key press, and what the records,
// the weak keys and the training read back (docs/profile.md). The tables and their steps from each older
// version are here; the platform keeps the database file (platform/database.h). Nothing here ever
// stops the game: without a usable profile the writes do nothing and the reads answer "none".
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shared/difficulty.h"

// Opens the profile at `path` ("" : the player's own) with this game's schema; false when nothing will be
// stored (platform/database.h says which files are moved aside or left alone).
bool store_open(const std::string& path);
// As store_open, but where the device keeps a copy of the settings (the browser), the player's own profile
// ("") is left for store_settle: until then the settings and the stages cleared answer from the copy.
bool store_open_later(const std::string& path);
// Opens a profile left for later once the device has its files in; true when its settings (or stages
// cleared) turned out to differ from the copy's, and the caller should read them again.
bool store_settle();
// "KTKI": the profile's application_id, which tells our file from another program's SQLite database.
constexpr int PROFILE_APPLICATION_ID = 0x4B544B49;
void store_close();  // ends a run still open as "left" first; says what could not be stored
// Waves whose writing failed (another program's lock, a full disk) are kept and written again, about once a
// second from each frame, never waiting for a lock: once the cause clears they are stored in order.
void store_retry();
int store_unwritten();  // waves and run ends still waiting to be written
// Grows with every write of a run and every profile opened: a reader keeping figures reads again when it moves.
long store_changes();
long store_runs_recovered();  // runs copied from a damaged profile at its opening; -1 when none was
// A new start: the profile kept as a dated copy beside it (`kept_as`) and a new one begun (db_start_anew).
bool store_start_new(std::string& kept_as, std::string& why);
bool store_active();  // a profile is open and writable, or left for later
const std::string& store_notice();  // db_notice: the message id for the player, "" when all is well

// A stage run as it is played. The run is written with its first wave; each wave's end writes the wave,
// its presses and the run's new totals in one transaction, so a crash loses the wave in progress only.
struct StoreRun {
  int stage = 0;        // its number (shared/stages.h): the training's runs are apart from the stages'
  int normal_mode = 1;  // 1 normal, 0 practice
  int ring_mode = 1;    // 1 RING ON, 0 RING OFF
  int strict = 0;
  std::string layout;   // "auto" or "qwerty"
  int first_wave = 1;   // a run taken up again after a defeat begins at the wave lost
  int difficulty = 1;   // its level (shared/difficulty.h): normal unless the stage has levels
  std::string word_list;  // the player's own list played (the own-words stage); "" otherwise
  long daily_day = -1;  // the daily test's day it played; -1 another stage
  bool daily_counted = false;  // that day's result
};
struct StoreTally {
  // A run: cleared (five waves from the first), finished (the last wave won in a run taken up again
  // after a defeat), defeated, left; a wave: won, defeated, left.
  std::string result;
  int wave = 0;         // a wave: 1..5; a run: the waves won
  double fight_seconds = 0;
  int presses = 0;         // letter presses
  int presses_struck = 0;  // presses that struck an enemy (the column `strikes`)
  int misses = 0;          // presses that struck nothing
  int enemies_struck = 0;  // enemies struck, one press striking several (the column `hits`)
  int words = 0;           // words finished (word stages)
};
struct StorePress {
  long t_ms = 0;        // from the start of the wave's fight
  char pressed = 'A';
  char asked = 0;       // 0: no target was ready
  bool struck = false;
  long ms = -1;         // time the typist took for it; -1: unknown
  std::string kana;     // a word stage's kana the press was meant for; empty otherwise
};
// A moment of the run's own timing, for the ghost of a best: fight milliseconds from the run's start.
constexpr char MARK_FALL = 'e';      // an enemy beaten
constexpr char MARK_WAVE_END = 'w';  // a wave won
struct StoreMark {
  long fight_ms = 0;
  char kind = MARK_FALL;
};
void store_run_begin(const StoreRun& run);
// A wave fought to its end (or left); `run` holds the run's totals so far and its result if it ends here,
// `marks` the wave's moments. True when it is stored now; false when it waits to be written again, or
// nothing is stored.
bool store_run_wave(const StoreTally& wave, const std::vector<StorePress>& presses, const StoreTally& run,
                    const std::vector<StoreMark>& marks = {});

// The best run of a stage in a mode at a level (the daily test: of its day; an own list: of that list) as
// the ghost follows it: the highest score; its marks in order, none for a best stored before runs kept them.
struct StoreGhostRun {
  long long run_id = 0;  // 0: no best
  std::vector<StoreMark> marks;
};
StoreGhostRun store_ghost_run(int stage, int normal_mode, long daily_day, const std::string& word_list = "",
                              int level = DIFFICULTY_NORMAL);

bool store_daily_taken(long day);  // the daily test of that day has its result
// The run ends with no wave after the last one written (left at a menu): its result only.
void store_run_end(const std::string& result);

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
// without a profile. Tests and tools: the game reads store_recent_keys, which keeps no press.
std::vector<StoreRecentPress> store_recent_presses(int days);

// A recent run's presses with a letter asked, summed by letter: all the weak keys need of them, as the
// weight of a press is its run's. A large profile's fortnight holds hundreds of thousands of presses;
// this holds each run's letters and the distinct times of each.
struct KeyTime {
  unsigned short letter;  // 0..25
  unsigned short ms;      // a strike's time, 0..60000
  int count;              // strikes of that letter in that time
};
struct RecentRunKeys {
  long long run_id = 0;
  int stage = 0;
  double age_days = 0;
  int presses = 0;         // with a letter asked
  int asked[26] = {};      // by letter asked
  int missed[26] = {};     // of those, the ones that struck nothing
  std::vector<KeyTime> times;  // the strikes with a time, by letter then time
};
struct RecentKeys {
  std::vector<RecentRunKeys> runs;  // oldest first, each with at least one press
  int confusions[26][26] = {};      // misses by letter asked and letter pressed
  long long first_press = -1;       // where the runs' presses begin in the table
};
// The recent presses summed by run and letter; empty without a profile.
RecentKeys store_recent_keys(int days);
// Part of one of those runs: `take` of its presses with a letter asked after the first `skip`, in the
// order they were typed, read again, for the weak keys over part of a run.
RecentRunKeys store_run_part(const RecentKeys& keys, const RecentRunKeys& run, int skip, int take);
// The same summary of presses in hand (oldest run first); a time past a minute counts as unknown, as the
// store reads it.
RecentKeys recent_keys_of(const std::vector<StoreRecentPress>& presses);
// The player's recent pace: the fights of the waves of the runs begun in the last `days` days.
struct StorePace {
  int waves = 0;
  int presses_struck = 0;
  int presses = 0;
  double fight_seconds = 0;
};
StorePace store_recent_pace(int days);
long store_run_count();  // runs stored; -1 without a profile

// Days are the player's local calendar days, counted from 1970-01-01 (day 0).
long store_today();
std::vector<long> store_play_days();  // every day with a run, newest first
double store_day_seconds(long day);   // fight seconds of the runs begun that day
// A day's practice: the fight seconds of every run begun that day, of any stage and result.
struct StorePracticeDay {
  long day = 0;
  double seconds = 0;
};
std::vector<StorePracticeDay> store_practice_days(long first_day);  // the days from first_day with a run, newest first
// A wave fought to its end (won or lost) with at least one letter pressed: its day, speed (striking
// presses per second) and accuracy (share of presses that struck).
struct StoreWaveFigures {
  long day = 0;
  double speed = 0;
  double accuracy = 0;
};
// The waves of the latest `days` days that had such a wave, oldest day first.
std::vector<StoreWaveFigures> store_wave_figures(int days);

// Tools: how SQLite runs the profile's heaviest reads: each query's name, then its plan's steps, one a line.
std::vector<std::string> store_query_plans();
