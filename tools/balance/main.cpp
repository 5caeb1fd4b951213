// The balance sweep: every stage in both modes at many typing rates and two accuracies, several seeds
// each, played by the autoplayer in worker processes; writes the Markdown report and checks the targets.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "balance_run.h"
#include "progress/training.h"
#include "shared/difficulty.h"
#include "shared/difficulty_rules.h"
#include "shared/run_state.h"
#include "shell/autoplay_human.h"

namespace {

// The rates stand in rising order, because the target checks read a lower index as a slower rate.
// tally finds a run's column by comparing its rate with these values for equality, so jobs for the
// rate tables must copy their rate from here.
const double RATES[] = {0.5, 0.75, 1, 1.5, 2, 2.5, 3, 4, 5};
// Sizes the tables in Tally and bounds the loops over RATES, so it has to change together with the
// list.
constexpr int RATE_COUNT = 9;
// Index 0 is full accuracy and index 1 the slipping typist. tally picks the column by asking only
// whether the accuracy is below 1, so a third value would fall into the same cells as 0.85.
const double ACCURACIES[] = {1.0, 0.85};
// Per stage: the fastest rate still lost (win rate at most 10 %) and the slowest rate won (at least
// 90 %), as indexes into RATES, at full accuracy in normal mode.
const int LOST_AT[4] = {0, 1, 1, 2};
// Stage 4 reads as lost up to RATES[2] = 1 key/s and won from RATES[5] = 2.5 keys/s. Each entry
// must be above its LOST_AT, since the per-wave check walks the rates between them, and at least
// two below RATE_COUNT, since the strict table also plays one and two steps up.
const int WON_AT[4] = {2, 3, 3, 5};
// The word stages (STAGE_WORDS_FIRST on), played by the human typist: the same kind of thresholds.
const int WORD_LOST_AT[WORD_STAGES] = {2, 3, 3};
// Here 3, 5 and 6 mean 1.5, 2.5 and 3 keys/s, checked against the human typist's cells rather than
// the even beat's.
const int WORD_WON_AT[WORD_STAGES] = {3, 5, 6};
constexpr int CLEAN_RATE = RATE_COUNT - 1;  // 5 keys/s with no slip: every word stage won with no miss
// Equal to stage 4's won rate, RATES[5]. The sword target and the sword table spell out "stage 4"
// and "2.5 keys/s" in their text, so a change here or to SWORD_STAGE needs those strings changed
// too.
constexpr double SWORD_RATE = 2.5;
constexpr int SWORD_STAGE = 4;
// The masher presses every key of stage 1's pool together at these rates.
const double MASH_RATES[] = {3, 5, 7.5, 10, 15};
// Bounds MASH_RATES and the masher's tables. Some of these rates, such as 7.5, are not in RATES,
// which is why tally looks them up separately.
constexpr int MASH_RATE_COUNT = 5;

// The daily training: a human typist who has played a stage at its rate trains at the same rate, once
// typing every key alike and once with a few weak keys (the pinkies' reaches) it often misses.
struct TrainingTypist {
  // The letter stage played to build the history. The training itself takes its base stage from
  // the plan made out of that history.
  int stage;
  double kps;
  // Written as "weak=LETTERS:ACC" and handed to the autoplayer unchanged; weak_letters and
  // weak_accuracy take the same string apart for the report.
  const char* weak;  // the autoplayer's weak keys, or none
};
// The position in this list is the typist's number in the jobs, the profiles and the tally. The
// entries come in pairs, without and with weak keys, so --typists 2 plays both kinds on stage 1.
const TrainingTypist TRAINING_TYPISTS[] = {
    {1, 1, nullptr},   {1, 1, "weak=AL:0.7"},    {2, 1.5, nullptr}, {2, 1.5, "weak=QP:0.7"},
    {3, 1.5, nullptr}, {3, 1.5, "weak=ZX:0.7"},  {4, 2.5, nullptr}, {4, 2.5, "weak=QZX:0.7"},
    {4, 3, nullptr},   {4, 3, "weak=QZX:0.7"},   {4, 4, nullptr},   {4, 4, "weak=QZX:0.7"}};
// Also the upper limit that parse_options puts on --typists, which keeps later indexing inside the
// list.
constexpr int TRAINING_TYPIST_COUNT = 12;
// The targets of a whole training: cleared on the first try (no wave lost) in this share of runs, and a
// wave fought again won more often than not.
constexpr double TRAINING_FIRST_TRY_LOW = 40, TRAINING_FIRST_TRY_HIGH = 75;
// Used both for the runs that make the history and for the trainings, so the plan is built from
// the same skill that then meets it.
constexpr double TRAINING_ACCURACY = 0.95;
// These runs use seeds 101 to 110, apart from the trainings' seeds, which count up from 1.
constexpr int TRAINING_PROFILE_RUNS = 10;  // stage runs that make each typist's history
// Once this many defeats have been fought again, the next one ends the run as lost.
constexpr int TRAINING_RETRIES = 10;       // lost waves fought again with もう一度 in one training

// The difficulty levels: three human typists play every stage whole at every level, and the masher
// (with the strict setting off) every stage at every level.
struct LevelTypist {
  // Goes into the report's sentences and tables as it stands, article included.
  const char* name;
  double kps, accuracy;
};
// The order matters: LEVEL_BEGINNER, LEVEL_TYPIST and LEVEL_TRAINED are positions in this list.
const LevelTypist LEVEL_TYPISTS[] = {{"the beginner", 1.5, 0.85}, {"a typist", 2.5, 0.90}, {"the trained typist", 4, 0.95}};
constexpr int LEVEL_TYPIST_COUNT = 3;
constexpr int LEVEL_BEGINNER = 0, LEVEL_TYPIST = 1, LEVEL_TRAINED = 2;
constexpr double LEVEL_CLEAR_LOW = 50;                         // the beginner on easy, the typist on normal
constexpr double LEVEL_MASTER_LOW = 20, LEVEL_MASTER_HIGH = 60;  // the trained typist on master
// Stage numbers index the level tables directly, so the size is one past the last word stage. Slot
// 0 stays empty because stages count from 1.
constexpr int LEVEL_STAGES = STAGE_WORDS_FIRST + WORD_STAGES;  // indexes of the level tables by stage

// Tells tally where a result belongs. The same stage and rate can occur in several tables, so the
// run's settings alone would not decide it.
enum Table { GRID, SWORD, WAVES, HUMAN, STRICT, MASH, TRAINING, LEVELS, LEVEL_MASH };

// A run together with the table it feeds. run_jobs returns the results in the order of the jobs,
// and that shared index is the only link between a result and its job.
struct Job {
  Table table;
  BalanceRun run;
  int typist = 0;  // the training's typist (TRAINING_TYPISTS) or the levels' (LEVEL_TYPISTS)
};

// Gathers the runs that share one setting and differ by seed, or by rate where a table pools the
// rates. Filled by add and read by the text helpers below.
struct Cell {
  int runs = 0, wins = 0;
  // Lost runs leave no entry here, so a median time describes won runs only.
  std::vector<long> won_frames;
  // One entry for each run, lost or won; a won run counts as wave 5.
  std::vector<int> waves;
  int misses = 0;  // over every run of the cell
  int reached[6] = {0}, cleared[6] = {0};  // per wave 1..5: runs that fought it, runs that won it
};

// What the command line selects. The defaults sweep all letter and word stages on normal.
struct Options {
  // Seeds per cell of the main grid, the strict table and both mashing tables.
  int seeds = 10;
  // Seeds for the sword pair and the per-wave rates.
  int deep_seeds = 40;
  // Seeds for the human typist's table, the levels' typists and the daily trainings.
  int human_seeds = 20;
  // Zero or less asks main to take one worker per online processor.
  int workers = 0;
  // The stages swept: letter stages first..last (1..4, empty when first > last) and word stages
  // words_first..words_last (0..WORD_STAGES - 1, likewise). --stage narrows them to one stage or the words.
  int first = 1, last = 4;
  // An empty range is 0..-1, so the loops over word stages do nothing.
  int words_first = 0, words_last = WORD_STAGES - 1;
  bool wave_table = false;
  bool training_only = false;  // tuning aid: the daily training's table alone
  bool levels_only = false;    // tuning aid: the difficulty levels' table alone
  int difficulty = DIFFICULTY_NORMAL;  // the level every table but the levels' is played at
  int typists = TRAINING_TYPIST_COUNT;  // the first so many training typists (fewer for a smoke run)
  // Left empty, the report goes to standard output.
  std::string out;
};

// Takes a copy so that sorting leaves the caller's order alone. The list must not be empty: with n
// = 0 the even branch would index before the start, so callers test for that first. An even count
// averages the middle two: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Books one finished run into a cell. The result must come from a run that started, which tally
// checks beforehand.
void add(Cell& c, const BalanceResult& r) {
  c.runs++;
  if (r.won) {
    c.wins++;
    c.won_frames.push_back(r.frames);
  }
  c.waves.push_back(r.wave);
  c.misses += r.misses;
  // A lost run cleared the waves before the one it ended in. Lost in wave 3 gives cleared = 2, so
  // the loop counts waves 1 to 3 as reached and 1 to 2 as cleared; a won run counts all five in
  // both.
  const int cleared = r.won ? 5 : r.wave - 1;
  for (int w = 1; w <= 5; w++) {
    if (cleared >= w - 1) c.reached[w]++;
    if (cleared >= w) c.cleared[w]++;
  }
}

// In per cent, with 0 for an empty cell instead of a division by zero.
double win_share(const Cell& c) { return c.runs ? 100.0 * c.wins / c.runs : 0; }

// Rounded to whole per cent: 2 wins in 3 runs read "67 %".
std::string win_text(const Cell& c) {
  char s[32];
  std::snprintf(s, sizeof s, "%.0f %%", win_share(c));
  return s;
}

// Frames become seconds at 60 to the second. With no won run the answer is -1, which lies outside
// the 120 to 360 second band, so a time target without a win is missed.
double median_seconds(const Cell& c) {
  std::vector<double> v;
  for (long f : c.won_frames) v.push_back(f / 60.0);
  return v.empty() ? -1 : median(v);
}

// Gives seconds and then m:ss, or a dash without a win. Rounding comes before the split into
// minutes, so 119.6 s reads "120 (2:00)" and cannot come out as 1:60.
std::string time_text(const Cell& c) {
  double s = median_seconds(c);
  if (s < 0) return "–";
  char t[32];
  std::snprintf(t, sizeof t, "%.0f (%d:%02d)", s, (int)(s + 0.5) / 60, (int)(s + 0.5) % 60);
  return t;
}

// Printed with %g because the median of an even count can fall between two waves: runs ending in
// waves 4 and 5 give 4.5. An empty cell gives 0.
std::string wave_text(const Cell& c) {
  std::vector<double> v(c.waves.begin(), c.waves.end());
  char t[16];
  std::snprintf(t, sizeof t, "%g", v.empty() ? 0 : median(v));
  return t;
}

// %g drops needless zeros, so the rates read 1, 1.5 and 0.75.
std::string rate_text(double r) {
  char t[16];
  std::snprintf(t, sizeof t, "%g", r);
  return t;
}

// Runs every job on `workers` processes; results land in shared memory in job order.
std::vector<BalanceResult> run_jobs(const std::vector<Job>& jobs, int workers) {
  // One block holds the job counter followed by the result array. The counter also keeps the
  // length above zero when there are no jobs, a length mmap would refuse.
  const size_t bytes = sizeof(std::atomic<int>) + jobs.size() * sizeof(BalanceResult);
  // MAP_SHARED lets the parent see what the forked workers write. In private memory each worker
  // would fill its own copy and the results would be lost when it exits.
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    std::perror("balance: mmap");
    std::exit(1);
  }
  // The counter lives in the shared block, so one fetch_add serves all the processes.
  auto* next = new (shared) std::atomic<int>(0);
  auto* results = reinterpret_cast<BalanceResult*>(static_cast<char*>(shared) + sizeof(std::atomic<int>));
  // Every slot starts as a default result with started false, so a slot left unwritten would be
  // taken by tally for a run that did not start.
  for (size_t i = 0; i < jobs.size(); i++) new (&results[i]) BalanceResult();
  // Text still waiting in the buffer would be copied into each child by fork and could then be
  // printed more than once.
  std::fflush(stdout);
  std::vector<pid_t> children;
  for (int w = 0; w < workers; w++) {
    // Workers are processes and not threads because play_balance_run resets and plays on the
    // game's global state; each process has its own copy and plays one run at a time.
    pid_t pid = fork();
    if (pid < 0) {
      std::perror("balance: fork");
      std::exit(1);
    }
    if (pid == 0) {
      // fetch_add returns the value before the addition, so each index goes to exactly one worker
      // and no two write the same slot. A worker with short runs simply draws more jobs, which
      // evens out the load. The loop ends when the drawn index is past the last job.
      for (int i; (i = next->fetch_add(1)) < (int)jobs.size();) results[i] = play_balance_run(jobs[i].run);
      // Leaves without the exit handlers and buffer flushes inherited from the parent, which are
      // the parent's to run.
      _exit(0);
    }
    children.push_back(pid);
  }
  // The failure is only remembered here, so the loop still waits for the remaining children before
  // the program gives up.
  bool failed = false;
  for (pid_t pid : children) {
    int status = 0;
    // Results may be read only after all the workers have ended; this wait is what orders their
    // writes before the copy below.
    waitpid(pid, &status, 0);
    // Catches a worker killed by a signal as well as one that returned an error code. Either could
    // leave slots unfilled, so no report is made from them.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
  }
  if (failed) {
    std::fprintf(stderr, "balance: a worker failed\n");
    std::exit(1);
  }
  // Copied out before the shared block is unmapped, after which the pointer is no longer valid.
  std::vector<BalanceResult> out(results, results + jobs.size());
  munmap(shared, bytes);
  return out;
}

// --stage 1..4 sweeps that letter stage alone, words the three word stages, words1..words3 one of them.
bool select_stage(const std::string& v, Options& o) {
  // rfind with start position 0 can match only at the beginning, which makes it a prefix test.
  const bool words = v.rfind("words", 0) == 0;
  const std::string digits = words ? v.substr(5) : v;
  // Accepts exactly one digit and gives -1 for anything else, so "12" and "4x" are refused. The
  // cast is needed because isdigit is undefined for negative char values.
  const int n = digits.size() == 1 && std::isdigit((unsigned char)digits[0]) ? digits[0] - '0' : -1;
  if (words && digits.empty()) {
    // "words" alone empties the letter range, as first > last, and leaves the word range as it
    // was, by default all of them.
    o.first = 1, o.last = 0;
  } else if (words && n >= 1 && n <= WORD_STAGES) {
    // Word stages are numbered from 1 on the command line and from 0 inside: words2 gives index 1,
    // which is stage STAGE_WORDS_FIRST + 1.
    o.first = 1, o.last = 0;
    o.words_first = o.words_last = n - 1;
  } else if (!words && n >= 1 && n <= 4) {
    // A single letter stage, with the word range emptied so that only this stage is swept.
    o.first = o.last = n;
    o.words_first = 0, o.words_last = -1;
  } else {
    return false;
  }
  return true;
}

// Fills the options from left to right, a later value replacing an earlier one. On false main
// prints the usage and returns 2.
bool parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    // The three flags without a value come first, because everything after this block takes the
    // next argument as its value.
    if (a == "--wave-table" || a == "--training-table" || a == "--levels-table") {
      (a == "--wave-table" ? o.wave_table : a == "--training-table" ? o.training_only : o.levels_only) = true;
      continue;
    }
    // An option at the very end has no value to take, so the command line is refused before argv
    // is read past its last argument.
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    if (a == "--stage") {
      if (!select_stage(v, o)) return false;
      continue;
    }
    if (a == "--difficulty") {
      // A negative answer marks a level name that was not recognised.
      o.difficulty = parse_difficulty(v);
      if (o.difficulty < 0) return false;
      continue;
    }
    // atoi gives 0 for text that is no number, and the check at the end then refuses it for the
    // seed counts and the typists.
    if (a == "--seeds") o.seeds = std::atoi(v);
    else if (a == "--deep-seeds") o.deep_seeds = std::atoi(v);
    else if (a == "--human-seeds") o.human_seeds = std::atoi(v);
    else if (a == "--workers") o.workers = std::atoi(v);
    else if (a == "--typists") o.typists = std::atoi(v);
    else if (a == "--out") o.out = v;
    else return false;
  }
  // A count of zero would leave cells empty, and too many typists would index past
  // TRAINING_TYPISTS. The worker count is not checked because main replaces zero and less.
  return o.seeds > 0 && o.deep_seeds > 0 && o.human_seeds > 0 && o.typists > 0 &&
         o.typists <= TRAINING_TYPIST_COUNT;
}

// Collects the Markdown text and, beside it, the targets that failed. main takes the closing line
// and the exit code from that second list.
struct Report {
  std::string text;
  std::vector<std::string> misses;
  // An empty string gives a blank line, which Markdown needs between a paragraph and a table.
  void line(const std::string& s) { text += s + "\n"; }
  // The wording serves twice, in the report's bullet and in the list printed at the end, so it has
  // to make sense on its own.
  void target(bool met, const std::string& what) {
    line(std::string("- ") + (met ? "met: " : "**MISSED**: ") + what);
    if (!met) misses.push_back(what);
  }
};

// All values travel as double, so the format may use only floating conversions such as %g and
// %.0f, three at most, and a literal per cent sign is written %%. Whole numbers passed in print
// cleanly with %g. Text beyond 1023 characters would be cut.
std::string fmt(const char* f, double a, double b = 0, double c = 0) {
  char t[1024];
  std::snprintf(t, sizeof t, f, a, b, c);
  return t;
}

// Tuning aid: each normal wave alone from full HP, then the whole stage (and for stage 4 without the
// special sword): the slowest rate, in tenths, from which on it is won, and the HP left at the won rate.
int print_wave_table(const Options& o, int first, int last) {
  // Rates from 0.1 to 5.0 keys/s in steps of a tenth, so that k is the rate in tenths.
  constexpr int STEPS = 50;
  constexpr int ROWS = 7;  // waves 1-5, whole stage, whole stage without the sword
  std::vector<Job> jobs;
  for (int s = first; s <= last; s++)
    for (int w = 0; w < ROWS; w++)
      for (int k = 1; k <= STEPS; k++) {
        // Only row 6 withholds the sword. A single seed, 1, is enough for this quick look.
        BalanceRun r{s, false, k / 10.0, 1.0, w != 6, 1u};
        // Rows 0 to 4 fight waves 1 to 5 alone; rows 5 and 6 pass 0, which means the whole stage.
        r.only_wave = w < 5 ? w + 1 : 0;
        jobs.push_back({WAVES, r});
      }
  std::vector<BalanceResult> res = run_jobs(jobs, o.workers);
  std::printf("stage  fight        slowest won rate  HP left at the won rate\n");
  for (int s = first; s <= last; s++)
    for (int w = 0; w < ROWS; w++) {
      // Finds the row's first result from the order in which the jobs were pushed: stage, then
      // row, then rate. Sweeping from stage 1, stage 2's first wave starts at (1 * 7 + 0) * 50 =
      // 350. The loops here must keep matching the ones above.
      const size_t base = ((s - first) * ROWS + w) * STEPS;
      int slowest = STEPS + 1;
      // Walks down from the fastest rate and stops at the first loss, so a lucky win below a lost
      // rate does not count. With 1.2 lost and everything above it won, the answer is 1.3 even if
      // 1.1 was won. A loss at 5.0 already leaves 51, printed as 5.1.
      for (int k = STEPS; k >= 1 && res[base + k - 1].won; k--) slowest = k;
      // The stage's won rate in tenths: stage 2 has 1.5 keys/s, so 15. Adding 0.5 keeps a product
      // just under a whole number from being cut to the one below.
      const int at = (int)(RATES[WON_AT[s - 1]] * 10 + 0.5);
      const char* names[ROWS] = {"wave 1", "wave 2", "wave 3", "wave 4", "wave 5", "stage", "no sword"};
      const BalanceResult& r = res[base + at - 1];
      // A lost run shows 0 HP.
      std::printf("  %d    %-9s    %4.1f              %5.1f", s, names[w], slowest / 10.0, r.won ? r.hp_left : 0.0);
      // The whole-stage rows also show the HP and SP with which each wave's fight began; a wave
      // the run did not reach shows zeros.
      if (w >= 5)
        for (int v = 0; v < 5; v++) std::printf("  w%d hp %.0f sp %d", v + 1, r.fight_hp[v], r.fight_sp[v]);
      std::printf("\n");
    }
  return 0;
}

// Each training typist's history: its stage played whole TRAINING_PROFILE_RUNS times, stored in a
// profile of its own in a temporary folder.
std::vector<std::string> training_profiles;
// Stays empty until the folder exists, which is how remove_training_profiles knows whether there
// is one to delete.
std::string training_folder;

// Plays the history runs in this process, one after another, because a typist's runs all add to
// the same profile. It must finish before sweep_jobs, which makes training jobs only for the
// profiles listed by then.
bool make_training_profiles(int typists) {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/kentouki-balance-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("balance: mkdtemp");
    return false;
  }
  training_folder = folder;
  for (int i = 0; i < typists; i++) {
    training_profiles.push_back(training_folder + "/typist" + std::to_string(i) + ".sqlite3");
    for (int seed = 1; seed <= TRAINING_PROFILE_RUNS; seed++) {
      BalanceRun r{TRAINING_TYPISTS[i].stage, false, TRAINING_TYPISTS[i].kps, TRAINING_ACCURACY, true,
                   (unsigned)(100 + seed), 0, BALANCE_HUMAN};
      // The pointer is needed only during the call below. The next push_back may move the strings,
      // so it must not be kept beyond this typist's runs.
      r.profile = training_profiles[i].c_str();
      r.weak = TRAINING_TYPISTS[i].weak;
      // One run that fails to start abandons the rest. What was made so far stays listed, and main
      // removes it.
      if (!play_balance_run(r).started) return false;
    }
  }
  return true;
}

// Works after a partial or failed setup too, since it goes by the lists alone.
void remove_training_profiles() {
  // SQLite can leave a -wal and a -shm file beside the database. Trying to remove one that does
  // not exist does no harm, so the results are not looked at.
  for (const std::string& p : training_profiles)
    for (const char* end : {"", "-wal", "-shm"}) std::remove((p + end).c_str());
  // rmdir removes only an empty folder, so the files have to go first.
  if (!training_folder.empty()) rmdir(training_folder.c_str());
}

// Every run of the sweep: the main grid, the special sword pair and the per-wave rates.
std::vector<Job> sweep_jobs(const Options& o, int first, int last) {
  // The order of the jobs does not matter to tally, as each one names its table. With the default
  // options the main grid is 4 stages * 2 modes * 9 rates * 2 accuracies * 10 seeds = 1440 runs.
  std::vector<Job> jobs;
  for (int s = first; s <= last; s++)
    for (int practice = 0; practice < 2; practice++)
      for (double kps : RATES)
        for (double acc : ACCURACIES)
          for (int seed = 1; seed <= o.seeds; seed++)
            jobs.push_back({GRID, {s, practice == 1, kps, acc, true, (unsigned)seed}});
  // Both halves of the pair play the same seeds and differ only in the sword, so the gap between
  // their win rates can be put down to it.
  if (first <= SWORD_STAGE && SWORD_STAGE <= last)
    for (int sword = 1; sword >= 0; sword--)
      for (int seed = 1; seed <= o.deep_seeds; seed++)
        jobs.push_back({SWORD, {SWORD_STAGE, false, SWORD_RATE, 1.0, sword == 1, (unsigned)seed}});
  // Only the rates above the lost one up to the won one: for stage 4 these are indexes 3 to 5, or
  // 1.5, 2 and 2.5 keys/s. Outside that band the runs are meant to be nearly all lost or all won
  // and would say little about single waves.
  for (int s = first; s <= last; s++)
    for (int k = LOST_AT[s - 1] + 1; k <= WON_AT[s - 1]; k++)
      for (int seed = 1; seed <= o.deep_seeds; seed++)
        jobs.push_back({WAVES, {s, false, RATES[k], 1.0, true, (unsigned)seed}});
  // The human typist in normal mode, on the letter stages and the word stages swept.
  std::vector<int> human_stages;
  // This list serves the human table here and the levels further down. It must hold the same
  // stages as level_stages, which the report reads them back by.
  for (int s = first; s <= last; s++) human_stages.push_back(s);
  for (int w = o.words_first; w <= o.words_last; w++) human_stages.push_back(STAGE_WORDS_FIRST + w);
  for (int s : human_stages)
    for (double kps : RATES)
      for (double acc : ACCURACIES)
        for (int seed = 1; seed <= o.human_seeds; seed++)
          jobs.push_back({HUMAN, {s, false, kps, acc, true, (unsigned)seed, 0, BALANCE_HUMAN}});
  // The strict rule: the honest thresholds at 100 %; one and two steps up at 85 %; the masher.
  for (int s = first; s <= last; s++)
    for (int a = 0; a < 3; a++)
      for (int seed = 1; seed <= o.seeds; seed++)
        jobs.push_back({STRICT, {s, false, RATES[WON_AT[s - 1] + a], ACCURACIES[a > 0], true, (unsigned)seed, 0,
                                 BALANCE_EVEN, true}});
  // Only stage 1 is mashed in this table. The second test leaves it out for a words-only sweep,
  // whose empty range is 1..0.
  if (first == 1 && last >= 1)
    for (int strict = 0; strict < 2; strict++)
      for (double kps : MASH_RATES)
        for (int seed = 1; seed <= o.seeds; seed++)
          jobs.push_back({MASH, {1, false, kps, 1.0, true, (unsigned)seed, 0, BALANCE_MASH, strict == 1}});
  // Has to stand before the levels' jobs are added: it overwrites the difficulty of everything
  // pushed so far, and below it would put all four level columns on the same level.
  for (Job& j : jobs) j.run.difficulty = o.difficulty;
  // The levels: every typist and the masher on every stage swept, at every level.
  for (int s : human_stages)
    for (int level = 0; level < DIFFICULTY_COUNT; level++) {
      for (int i = 0; i < LEVEL_TYPIST_COUNT; i++)
        for (int seed = 1; seed <= o.human_seeds; seed++) {
          // The values are positional, following BalanceRun's order: stage, practice, rate,
          // accuracy, sword, seed, single wave, player. A field inserted in the middle of that
          // struct would shift them.
          BalanceRun r{s, false, LEVEL_TYPISTS[i].kps, LEVEL_TYPISTS[i].accuracy, true, (unsigned)seed, 0, BALANCE_HUMAN};
          r.difficulty = level;
          // The typist's index goes with the job because tally files levels by typist, not by
          // rate.
          jobs.push_back({LEVELS, r, i});
        }
      for (double kps : MASH_RATES)
        for (int seed = 1; seed <= o.seeds; seed++) {
          // The strict setting stays off here, so any strictness comes from the level's own rules.
          BalanceRun r{s, false, kps, 1.0, true, (unsigned)seed, 0, BALANCE_MASH};
          r.difficulty = level;
          jobs.push_back({LEVEL_MASH, r});
        }
    }
  // The daily training of each typist, wave by wave from full HP, from the profiles made beforehand.
  for (int i = 0; i < (int)training_profiles.size(); i++)
    for (int seed = 1; seed <= o.human_seeds; seed++) {
      // Repeats the stage, rate, accuracy and weak keys of the history runs; only the seed and the
      // training switch differ.
      BalanceRun r{TRAINING_TYPISTS[i].stage, false, TRAINING_TYPISTS[i].kps, TRAINING_ACCURACY, true,
                   (unsigned)seed, 0, BALANCE_HUMAN};
      // Points into training_profiles, so that list must stay untouched until run_jobs has
      // returned. The workers are forks and see the strings at the same addresses.
      r.profile = training_profiles[i].c_str();
      r.weak = TRAINING_TYPISTS[i].weak;
      // A training run reads its plan from the profile and closes the store before the fights, so
      // many workers can use one file and each seed meets the same history.
      r.training = true;
      r.retries = TRAINING_RETRIES;
      jobs.push_back({TRAINING, r, i});
    }
  return jobs;
}

// All results sorted by what was varied. Stages index the arrays directly, which is why the letter
// tables have five rows for four stages and row 0 stays empty. Tables that were not swept keep
// empty cells.
struct Tally {
  Cell grid[5][2][RATE_COUNT][2];  // [stage][practice][rate][accuracy]
  Cell sword[2];                   // [0] never releases it, [1] does
  Cell waves[5][RATE_COUNT];       // per stage and rate, deep seeds
  Cell human[STAGE_WORDS_FIRST + WORD_STAGES][RATE_COUNT][2];  // [stage][rate][accuracy], the human typist
  Cell strict[5][3];               // [stage][0: threshold at 100 %; 1, 2: one, two steps up at 85 %]
  Cell mash[MASH_RATE_COUNT][2];   // [rate][strict]
  Cell training[TRAINING_TYPIST_COUNT];     // [typist]: whole trainings, retries included
  int training_fights[TRAINING_TYPIST_COUNT] = {};  // waves fought, each retry one more
  int training_wins[TRAINING_TYPIST_COUNT] = {};
  int training_first_try[TRAINING_TYPIST_COUNT] = {};  // trainings won with no wave lost
  int training_retries[TRAINING_TYPIST_COUNT] = {};    // waves fought again, and of them won
  int training_retries_won[TRAINING_TYPIST_COUNT] = {};
  int training_first_lost[TRAINING_TYPIST_COUNT][6] = {};  // runs by the wave first lost (0: none)
  BalanceResult training_plan[TRAINING_TYPIST_COUNT];  // one run's plan figures per typist
  Cell levels[LEVEL_STAGES][LEVEL_TYPIST_COUNT][DIFFICULTY_COUNT];  // [stage][typist][level]
  // Pools the rates for the median wave, while the table below keeps them apart so that the best
  // single rate can be found.
  Cell level_mash[LEVEL_STAGES][DIFFICULTY_COUNT];  // [stage][level], every mashing rate together
  Cell level_mash_rate[LEVEL_STAGES][MASH_RATE_COUNT][DIFFICULTY_COUNT];
};

// Sorts the results into their tables; false (with a message) when a run never started.
bool tally(const std::vector<Job>& jobs, const std::vector<BalanceResult>& results, Tally& t) {
  // jobs and results run in step, so one index serves both.
  for (size_t i = 0; i < jobs.size(); i++) {
    const BalanceRun& r = jobs[i].run;
    // One run that did not start stops the whole report, since its zeros would otherwise be
    // counted as a loss.
    if (!results[i].started) {
      std::fprintf(stderr, "balance: stage %d did not start (run from the folder with data/)\n", r.stage);
      return false;
    }
    // Equality between doubles works here because the rate was copied from RATES. A rate not in
    // the list gives RATE_COUNT, one past the columns; the masher's cases use their own lookup and
    // leave k alone.
    const int k = (int)(std::find(RATES, RATES + RATE_COUNT, r.kps) - RATES);
    const int a = r.accuracy < 1 ? 1 : 0;
    switch (jobs[i].table) {
      // The practice flag serves as an index: 0 is normal mode, 1 practice.
      case GRID: add(t.grid[r.stage][r.practice][k][a], results[i]); break;
      case SWORD: add(t.sword[r.sword], results[i]); break;
      case WAVES: add(t.waves[r.stage][k], results[i]); break;
      case HUMAN: add(t.human[r.stage][k][a], results[i]); break;
      // The 85 % runs recover their step from the rate: stage 1 at 1.5 keys/s has k = 3, and 3 -
      // WON_AT[0] = 1, one step up. Full accuracy is played only at the threshold, so it goes to
      // column 0.
      case STRICT: add(t.strict[r.stage][a ? k - WON_AT[r.stage - 1] : 0], results[i]); break;
      case MASH: add(t.mash[std::find(MASH_RATES, MASH_RATES + MASH_RATE_COUNT, r.kps) - MASH_RATES][r.strict], results[i]); break;
      case LEVELS: add(t.levels[r.stage][jobs[i].typist][r.difficulty], results[i]); break;
      case LEVEL_MASH: {
        add(t.level_mash[r.stage][r.difficulty], results[i]);
        // This k is the position in MASH_RATES and hides the outer one, which was looked up in
        // RATES.
        const int k = (int)(std::find(MASH_RATES, MASH_RATES + MASH_RATE_COUNT, r.kps) - MASH_RATES);
        add(t.level_mash_rate[r.stage][k][r.difficulty], results[i]);
        break;
      }
      case TRAINING: {
        const int typist = jobs[i].typist;
        add(t.training[typist], results[i]);
        // Winning is not enough: a training that needed a second try at some wave does not count
        // here.
        if (results[i].won && results[i].lost_fights == 0) t.training_first_try[typist]++;
        // lost_fights rises only when a lost wave is fought again, so it is the number of retries.
        // A final defeat that ends the run is not in it.
        t.training_retries[typist] += std::min(results[i].lost_fights, r.retries);
        t.training_retries_won[typist] += results[i].retry_wins;
        // Slot 0 collects the runs that had no wave fought again; the clamp keeps the index inside
        // the six slots.
        t.training_first_lost[typist][std::clamp(results[i].first_lost, 0, 5)]++;
        const int won = results[i].won ? 5 : results[i].wave - 1;
        t.training_wins[typist] += won;
        // Fights are the waves won, plus the defeats that were fought again, plus the defeat that
        // ended a lost run. Losing wave 3 once and then winning makes 5 + 1 + 0 = 6 fights with 5
        // won; ending in wave 4 after 10 retries makes 3 + 10 + 1 = 14 with 3 won.
        t.training_fights[typist] += won + results[i].lost_fights + (results[i].won ? 0 : 1);
        // Each seed overwrites the one before, so the report shows the plan figures of the
        // typist's last job.
        t.training_plan[typist] = results[i];
        break;
      }
    }
  }
  return true;
}

void write_introduction(Report& rep, const Options& o, size_t runs, double took) {
  char date[32];
  std::time_t now = std::time(nullptr);
  // The date is in UTC, so it does not depend on the machine's time zone.
  std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
  rep.line("# Balance report");
  rep.line("");
  // The 85 % and the 60 frames per second are written into this text and do not follow the
  // constants.
  rep.line(std::string("Made by `tools/balance/run.sh` on ") + date + ". Every run is a whole stage played by the "
           "built-in autoplayer (`--autoplay KPS:ACC`), which presses keys evenly at the given rate; a "
           "miss (85 % accuracy) is a wrong letter that only costs its time. Times are game time "
           "(60 frames = 1 s) from the stage's first frame to the return to the title, menus included. The "
           "autoplayer keeps an even beat, so a seed changes only the ring letters and which presses miss: "
           "win rates step from 0 to 100 % between neighbouring rates rather than sloping. The targets and the "
           "first tables are the even beat's; further down, the autoplayer's human typist "
           "(`--autoplay KPS:ACC:human`) plays the same stages, and a masher (`KPS:1:mash`, every key of the "
           "stage's letters at once) meets the strict rule (`--strict`).");
  rep.line("");
  rep.line("Seeds: 1–" + std::to_string(o.seeds) + " for each cell of the main, strict and mashing tables; 1–" +
           std::to_string(o.deep_seeds) + " for the special sword and the per-wave tables; 1–" +
           std::to_string(o.human_seeds) + " for the human typist's. " +
           std::to_string(runs) + " runs on " + std::to_string(o.workers) + " worker processes took " +
           fmt("%.0f", took) + " s.");
  // The leading line break gives this remark a paragraph of its own.
  if (o.difficulty != DIFFICULTY_NORMAL)
    rep.line(std::string("\nEvery table but the difficulty levels' is played on ") + difficulty_code(o.difficulty) +
             " (`--difficulty`), against the targets of normal.");
}

// Judges the letter stages, the strict rule, the masher, the word stages and the sword, each group
// only if its stages were swept. An unswept group adds no lines, so a narrowed run is not marked
// down for it.
void write_targets(Report& rep, const Options& o, const Tally& t, int first, int last) {
  rep.line("");
  rep.line("## Targets");
  rep.line("");
  for (int s = first; s <= last; s++) {
    // The indexes read stage, practice, rate 0 (0.5 keys/s), full accuracy. This target asks for a
    // win on every seed.
    const Cell& p05 = t.grid[s][1][0][0];
    rep.target(p05.wins == p05.runs, fmt("stage %g practice at 0.5 keys/s: won %.0f %%", s, win_share(p05)));
    // Rate index 2 is 1 key/s. Both this index and the 0 above depend on the order of RATES, and
    // the texts name the rates outright.
    const Cell& p1 = t.grid[s][1][2][0];
    double time = median_seconds(p1);
    rep.target(time >= 120 && time <= 360, fmt("stage %g practice at 1 key/s takes 2–6 min: %.0f s", s, time));
  }
  for (int s = first; s <= last; s++) {
    // Each starts at the far end of its scale so that the first cell replaces it: the lost side
    // looks for the highest win rate, the won sides for the lowest.
    double worst_lost = 0, worst_won = 100, worst_won85 = 100;
    // For stage 4 this covers 0.5, 0.75 and 1 key/s. One rate above 10 % is enough to miss the
    // target.
    for (int k = 0; k <= LOST_AT[s - 1]; k++) worst_lost = std::max(worst_lost, win_share(t.grid[s][0][k][0]));
    // For stage 4 this covers 2.5, 3, 4 and 5 keys/s.
    for (int k = WON_AT[s - 1]; k < RATE_COUNT; k++) worst_won = std::min(worst_won, win_share(t.grid[s][0][k][0]));
    // A slipping typist is allowed one step more: stage 4 is asked for from 3 keys/s instead of
    // 2.5.
    for (int k = WON_AT[s - 1] + 1; k < RATE_COUNT; k++)
      worst_won85 = std::min(worst_won85, win_share(t.grid[s][0][k][1]));
    rep.target(worst_lost <= 10, fmt("stage %g normal lost at or below %g keys/s: highest win rate %.0f %%", s,
                                     RATES[LOST_AT[s - 1]], worst_lost));
    rep.target(worst_won >= 90, fmt("stage %g normal won at or above %g keys/s: lowest win rate %.0f %%", s,
                                    RATES[WON_AT[s - 1]], worst_won));
    rep.target(worst_won85 >= 90, fmt("stage %g normal at 85 %% accuracy won at or above %g keys/s (one step "
                                      "up): lowest win rate %.0f %%",
                                      s, RATES[WON_AT[s - 1] + 1], worst_won85));
    double time = median_seconds(t.grid[s][0][WON_AT[s - 1]][0]);
    rep.target(time >= 120 && time <= 360, fmt("stage %g normal won run at %g keys/s takes 2–6 min: %.0f s", s,
                                               RATES[WON_AT[s - 1]], time));
    // The fifth wave is the hardest: at the rates between lost and won it has the lowest win rate.
    bool hardest = true;
    std::string shares;
    for (int k = LOST_AT[s - 1] + 1; k <= WON_AT[s - 1]; k++) {
      const Cell& c = t.waves[s][k];
      // Shares are taken of the runs that reached the wave, not of all runs, so early losses do
      // not count against wave 5. A wave nobody reached counts as 1, as nothing was lost there.
      double w5 = c.reached[5] ? (double)c.cleared[5] / c.reached[5] : 1;
      for (int w = 1; w <= 4; w++) {
        double share = c.reached[w] ? (double)c.cleared[w] / c.reached[w] : 1;
        // An earlier wave breaks the rule when it has a lower share than the fifth, or the same
        // share with losses in it. A tie at 100 % is accepted: at the won rate all the waves may
        // be won.
        if (share < w5 || (share == w5 && share < 1)) hardest = false;
      }
      shares += fmt(" %g keys/s: %.0f %%;", RATES[k], 100 * w5);
    }
    // Drops the last semicolon, and substr(1) below drops the leading space. The string is not
    // empty because every won index lies above its lost one.
    shares.pop_back();
    rep.target(hardest, fmt("stage %g: the fifth wave has the lowest win rate (", s) + shares.substr(1) + ")");
  }
  for (int s = first; s <= last; s++) {
    // Column 0 is full accuracy at the stage's threshold rate. The 85 % columns are shown in the
    // report but carry no target.
    rep.target(win_share(t.strict[s][0]) >= 90, fmt("strict rule: stage %g normal at %g keys/s still won: %.0f %%", s,
                                                     RATES[WON_AT[s - 1]], win_share(t.strict[s][0])));
  }
  if (first == 1 && last >= 1) {
    double worst = 0;
    // Index 1 is the strict half of the mashing table; the figures without the strict rule are for
    // comparison only.
    for (int k = 0; k < MASH_RATE_COUNT; k++) worst = std::max(worst, win_share(t.mash[k][1]));
    rep.target(worst <= 10, fmt("strict rule: the masher loses stage 1 at every rate from %g to %g keys/s: "
                                "highest win rate %.0f %%",
                                MASH_RATES[0], MASH_RATES[MASH_RATE_COUNT - 1], worst));
  }
  for (int w = o.words_first; w <= o.words_last; w++) {
    // Word stages have no cells in the main grid, so their checks read the human typist's table.
    const int s = STAGE_WORDS_FIRST + w;
    double worst_lost = 0, worst_won = 100;
    for (int k = 0; k <= WORD_LOST_AT[w]; k++) worst_lost = std::max(worst_lost, win_share(t.human[s][k][0]));
    for (int k = WORD_WON_AT[w]; k < RATE_COUNT; k++) worst_won = std::min(worst_won, win_share(t.human[s][k][0]));
    rep.target(worst_lost <= 10, fmt("words%g, the human typist, lost at or below %g keys/s: highest win rate %.0f %%",
                                     w + 1, RATES[WORD_LOST_AT[w]], worst_lost));
    rep.target(worst_won >= 90, fmt("words%g, the human typist, won at or above %g keys/s: lowest win rate %.0f %%",
                                    w + 1, RATES[WORD_WON_AT[w]], worst_won));
    const double time = median_seconds(t.human[s][WORD_WON_AT[w]][0]);
    rep.target(time >= 120 && time <= 360, fmt("words%g won run at %g keys/s takes 2–6 min: %.0f s", w + 1,
                                               RATES[WORD_WON_AT[w]], time));
    // At full accuracy no wrong key is drawn, so even one miss over all the seeds fails this
    // target, as does one lost run.
    const Cell& clean = t.human[s][CLEAN_RATE][0];
    rep.target(clean.wins == clean.runs && clean.misses == 0,
               fmt("words%g at %g keys/s with no slip: won %.0f %%", w + 1, RATES[CLEAN_RATE], win_share(clean)) +
                   ", " + std::to_string(clean.misses) + " misses");
  }
  if (first <= SWORD_STAGE && SWORD_STAGE <= last) {
    // The gap is in percentage points: 95 % with the sword and 60 % without make 35 and meet the
    // target.
    double with = win_share(t.sword[1]), without = win_share(t.sword[0]);
    rep.target(with - without >= 30, fmt("stage 4 at 2.5 keys/s: %.0f %% won with the special sword, %.0f %% "
                                         "without (at least 30 points apart)",
                                         with, without));
  }
}

// One table for each mode, a row for each stage and rate, with the full-accuracy figures on the
// left and the 85 % ones on the right.
void write_mode_tables(Report& rep, const Tally& t, int first, int last) {
  for (int practice = 0; practice < 2; practice++) {
    rep.line("");
    rep.line(practice ? "## Practice mode" : "## Normal mode");
    rep.line("");
    rep.line("Win rate, median time of a won run in seconds (m:ss), median wave reached (5 when won).");
    rep.line("");
    rep.line("| stage | keys/s | win 100 % | time 100 % | wave 100 % | win 85 % | time 85 % | wave 85 % |");
    rep.line("|---|---|---|---|---|---|---|---|");
    for (int s = first; s <= last; s++) {
      for (int k = 0; k < RATE_COUNT; k++) {
        const Cell& a = t.grid[s][practice][k][0];
        const Cell& b = t.grid[s][practice][k][1];
        rep.line("| " + std::to_string(s) + " | " + rate_text(RATES[k]) + " | " + win_text(a) + " | " +
                 time_text(a) + " | " + wave_text(a) + " | " + win_text(b) + " | " + time_text(b) + " | " +
                 wave_text(b) + " |");
      }
    }
  }
}

void write_sword_table(Report& rep, const Options& o, const Tally& t) {
  rep.line("");
  rep.line("## The special sword");
  rep.line("");
  rep.line("Stage 4, normal mode, 2.5 keys/s, 100 % accuracy, " + std::to_string(o.deep_seeds) + " seeds.");
  rep.line("");
  rep.line("| autoplayer | win | time | wave |");
  rep.line("|---|---|---|---|");
  // Counts down so that the row with the sword comes first; the index matches the sword flag of
  // the jobs.
  for (int w = 1; w >= 0; w--)
    rep.line(std::string("| ") + (w ? "releases the sword at 100 SP" : "never releases it (`nosword`)") +
             " | " + win_text(t.sword[w]) + " | " + time_text(t.sword[w]) + " | " + wave_text(t.sword[w]) + " |");
}

void write_per_wave_table(Report& rep, const Options& o, const Tally& t, int first, int last) {
  rep.line("");
  rep.line("## Per wave");
  rep.line("");
  rep.line("Normal mode, 100 % accuracy, " + std::to_string(o.deep_seeds) +
           " seeds, at the rates from just above the stage's lost rate up to its won (threshold) rate: of "
           "the runs that reached a wave, the share that won it. At the threshold every wave is won; below "
           "it the runs fall in the fifth wave.");
  rep.line("");
  rep.line("| stage | keys/s | wave 1 | wave 2 | wave 3 | wave 4 | wave 5 | stage won |");
  rep.line("|---|---|---|---|---|---|---|---|");
  for (int s = first; s <= last; s++) {
    // The same band of rates that sweep_jobs played for this table. Going outside it would print
    // empty cells.
    for (int k = LOST_AT[s - 1] + 1; k <= WON_AT[s - 1]; k++) {
      const Cell& c = t.waves[s][k];
      std::string row = "| " + std::to_string(s) + " | " + rate_text(RATES[k]) + (k == WON_AT[s - 1] ? " (threshold)" : "");
      // A wave no run reached gets a dash, which also avoids dividing by zero. "40 % (4/10)" means
      // that 4 of the 10 runs that reached the wave won it.
      for (int w = 1; w <= 5; w++)
        row += c.reached[w] ? fmt(" | %.0f %% (%g/%g)", 100.0 * c.cleared[w] / c.reached[w], c.cleared[w],
                                  c.reached[w])
                            : std::string(" | –");
      rep.line(row + " | " + win_text(c) + " |");
    }
  }
}

// Turns the stage number back into the name --stage accepts: STAGE_WORDS_FIRST becomes words1, and
// a letter stage stays a plain number.
std::string stage_name(int s) {
  return s >= STAGE_WORDS_FIRST ? "words" + std::to_string(s - STAGE_WORDS_FIRST + 1) : std::to_string(s);
}

// The word stages' win rates of the sweep before each word was typed whole (the typist followed the
// rings, one key advanced every word that took it and an enemy could fall mid-word), 20 seeds per cell:
// the figures this sweep is held to, within ten points.
struct WordsBefore {
  // Must equal one of the values in RATES, which is how the matching column of the present sweep
  // is found.
  double kps;
  int win[WORD_STAGES][2];  // per stage, at 100 % and at 85 %
};
// Fixed figures kept for comparison; nothing in the sweep updates them and no target reads them.
const WordsBefore WORDS_BEFORE[] = {
    {1.5, {{95, 25}, {0, 0}, {0, 0}}},
    {2.5, {{100, 100}, {90, 10}, {85, 10}}},
    {3, {{100, 100}, {100, 95}, {100, 95}}},
    {5, {{100, 100}, {100, 100}, {100, 100}}},
};

void write_words_before_after(Report& rep, const Options& o, const Tally& t) {
  // Without word stages there is nothing to compare, so the heading is left out as well.
  if (o.words_first > o.words_last) return;
  rep.line("");
  rep.line("Win rates of the word stages before their words were typed whole (the ring-following typist of "
           "the build before, one key advancing every word that took it, an enemy falling mid-word) and now "
           "(`human:whole`), normal mode, the same seeds:");
  rep.line("");
  rep.line("| stage | keys/s | before, 100 % | now, 100 % | before, 85 % | now, 85 % |");
  rep.line("|---|---|---|---|---|---|");
  for (int w = o.words_first; w <= o.words_last; w++)
    for (const WordsBefore& b : WORDS_BEFORE) {
      // Finds the column with the same rate: 2.5 stops at index 5. The bound keeps k inside the
      // table, so a rate missing from RATES would end on the last column.
      int k = 0;
      while (k < RATE_COUNT - 1 && RATES[k] != b.kps) k++;
      const int s = STAGE_WORDS_FIRST + w;
      rep.line("| " + stage_name(s) + " | " + rate_text(b.kps) + " | " + std::to_string(b.win[w][0]) + " % | " +
               win_text(t.human[s][k][0]) + " | " + std::to_string(b.win[w][1]) + " % | " + win_text(t.human[s][k][1]) +
               " |");
    }
}

void write_human_table(Report& rep, const Options& o, const Tally& t, int first, int last) {
  rep.line("");
  rep.line("## The human typist");
  rep.line("");
  rep.line("Real typists are no metronomes. The autoplayer's human option (`--autoplay KPS:ACC:human`) presses "
           "each key once its gap has passed, and its gaps vary:");
  rep.line("");
  // The second figure follows from the first: a log-normal whose logarithm has standard deviation
  // s varies by sqrt(exp(s * s) - 1) of its mean. A spread of 0.5 would give about 53 %.
  rep.line(fmt("- **Gaps between keys are log-normal**, with their mean at 1/KPS and a standard deviation of "
               "%.2f in the logarithm (a coefficient of variation of about %.0f %%). Typing studies find "
               "inter-key intervals skewed to the right, with long gaps more common than short ones, and "
               "describe them with log-normal or similar curves; Salthouse (1986, *Psychological Bulletin* 99) "
               "reviews their variability. The spread is our approximation for non-expert typists, not a fitted value.",
               HUMAN_GAP_SPREAD, 100 * std::sqrt(std::exp(HUMAN_GAP_SPREAD * HUMAN_GAP_SPREAD) - 1)));
  // The factors come from the autoplayer's own constants, so the text stays in step when they are
  // tuned.
  rep.line(fmt("- **Keys off the home row take longer:** a top-row key takes %.2f and a bottom-row key %.2f "
               "home-row gaps. Kinkead (1975, Human Factors Society) measured keying times that are shortest on the "
               "home row and longest on the bottom row; the factors follow that order, their sizes are our "
               "approximation. KPS is thus the rate on the home row; stages 2-4 are played more slowly than the "
               "even beat at the same KPS.",
               HUMAN_TOP_ROW_COST, HUMAN_BOTTOM_ROW_COST));
  // ACC stands for the accuracy asked of the autoplayer. The misses the game counts can be fewer,
  // because a wrong letter may happen to be another enemy's target.
  rep.line(fmt("- **Slips land mostly beside the right key:** a press misses with chance 1 − ACC, and then lands "
               "on a key touching the intended one with chance %.0f %% (any other letter otherwise). Grudin "
               "(1983, in Cooper's *Cognitive Aspects of Skilled Typewriting*) found that most substitution "
               "errors hit a neighbouring key; the share is our approximation. A slip onto another enemy's "
               "target strikes it, so misses come out a little below 1 − ACC.",
               100 * HUMAN_NEIGHBOUR_SLIPS));
  rep.line("");
  // This account of how words are typed, with its HP fractions, is fixed text and has to be edited
  // by hand when those rules change.
  rep.line("The word stages (words1–3: short words, longer words with っ, ゃ and ん, phrases) are played "
           "by the human typist alone, typing each word whole (`human:whole`): it picks the word of the enemy "
           "that attacks soonest and types a random accepted spelling of it to its end (one of the letters the "
           "word takes next drawn at each step, so it types ti as often as chi), whatever the ring shows, "
           "then picks the next. The game takes one word at a time and holds an enemy's last blow until its "
           "word ends. They fight the whole alphabet's waves with the enemies' HP scaled (words1 to a little "
           "under half, words2 and words3 to four fifths and a half: a word's letters go to one enemy only); "
           "a word's last letter strikes twice. Their targets above: lost at or below one rate, won at or "
           "above a higher one, and at 5 keys/s with no slip every run won with no miss.");
  rep.line("");
  rep.line("Normal mode, " + std::to_string(o.human_seeds) +
           " seeds per cell: win rate, median time of a won run, median wave reached.");
  rep.line("");
  rep.line("| stage | keys/s | win 100 % | time 100 % | wave 100 % | win 85 % | time 85 % | wave 85 % |");
  rep.line("|---|---|---|---|---|---|---|---|");
  // Letter stages first and then word stages, so one loop prints both kinds of row.
  std::vector<int> stages;
  for (int s = first; s <= last; s++) stages.push_back(s);
  for (int w = o.words_first; w <= o.words_last; w++) stages.push_back(STAGE_WORDS_FIRST + w);
  for (int s : stages)
    for (int k = 0; k < RATE_COUNT; k++) {
      const Cell& a = t.human[s][k][0];
      const Cell& b = t.human[s][k][1];
      rep.line("| " + stage_name(s) + " | " + rate_text(RATES[k]) + " | " + win_text(a) + " | " + time_text(a) +
               " | " + wave_text(a) + " | " + win_text(b) + " | " + time_text(b) + " | " + wave_text(b) + " |");
    }
  write_words_before_after(rep, o, t);
}

void write_strict_tables(Report& rep, const Options& o, const Tally& t, int first, int last) {
  rep.line("");
  rep.line("## Mashing and the strict rule");
  rep.line("");
  rep.line("Under the strict rule (`--strict`) a letter key that strikes nothing is a miss: it plays a dull "
           "knock, costs 1 SP (never below 0), flashes its key red on the practice guide, and spoils the other "
           "keys pressed in the same frame, so that only a clean press strikes. The SP cost alone does not stop "
           "a masher: pressing the whole row at once still strikes whatever is up, and stage 1 needs no "
           "special sword (with an earlier build in which SP was the only cost, the masher won stage 1 at 3, "
           "7.5 and 15 keys/s with full HP). Stage 1, normal mode, " +
           std::to_string(o.seeds) + " seeds per cell; the masher releases the special sword whenever it can.");
  rep.line("");
  rep.line("| masher, keys/s | win | time | wave | win, strict | time, strict | wave, strict |");
  rep.line("|---|---|---|---|---|---|---|");
  // The masher was played only if stage 1 was swept; otherwise the table keeps its headings
  // without rows.
  if (first == 1)
    for (int k = 0; k < MASH_RATE_COUNT; k++)
      rep.line("| " + rate_text(MASH_RATES[k]) + " | " + win_text(t.mash[k][0]) + " | " + time_text(t.mash[k][0]) +
               " | " + wave_text(t.mash[k][0]) + " | " + win_text(t.mash[k][1]) + " | " + time_text(t.mash[k][1]) +
               " | " + wave_text(t.mash[k][1]) + " |");
  rep.line("");
  // Picks one of two sentences below by the same 90 % bound that write_targets uses, so the prose
  // agrees with the targets.
  bool hold = true;
  for (int s = first; s <= last; s++) hold = hold && win_share(t.strict[s][0]) >= 90;
  rep.line("Honest typists under the strict rule (the even beat, normal mode): each stage at its threshold "
           "rate at 100 % accuracy, and one and two steps up at 85 % accuracy. " +
           std::string(hold ? "The thresholds hold. " : "Not every threshold holds. ") +
           "A typist who misses one key in seven pays for it, which is the rule's point: the SP that a miss "
           "costs is the SP of the special sword, so on stage 4, which is won with the sword, such a typist "
           "may need more speed than under the forgiving rule.");
  rep.line("");
  rep.line("| stage | keys/s | win 100 %, strict | time | keys/s | win 85 %, strict | time | keys/s | "
           "win 85 %, strict | time |");
  rep.line("|---|---|---|---|---|---|---|---|---|---|");
  for (int s = first; s <= last; s++) {
    std::string row = "| " + std::to_string(s);
    // Step a moves the rate up from the threshold, as in the jobs: for stage 4 the columns are
    // 2.5, 3 and 4 keys/s.
    for (int a = 0; a < 3; a++)
      row += " | " + rate_text(RATES[WON_AT[s - 1] + a]) + " | " + win_text(t.strict[s][a]) + " | " +
             time_text(t.strict[s][a]);
    rep.line(row + " |");
  }
}

// Share of single fights won, retries included. It lies below the share of trainings won when
// waves were lost on the way.
double training_share(const Tally& t, int typist) {
  return t.training_fights[typist] ? 100.0 * t.training_wins[typist] / t.training_fights[typist] : 0;
}

// Share of whole trainings with no wave lost; a run that won only after a retry lowers it.
double first_try_share(const Tally& t, int typist) {
  const int runs = t.training[typist].runs;
  return runs ? 100.0 * t.training_first_try[typist] / runs : 0;
}

// With nothing fought again the answer is 100, so a typist who lost no wave meets the target of
// more than half.
double retry_share(const Tally& t, int typist) {
  return t.training_retries[typist] ? 100.0 * t.training_retries_won[typist] / t.training_retries[typist] : 100;
}

// "weak=LETTERS:ACC": the letters, and their accuracy in per cent.
std::string weak_letters(const char* weak) {
  // Skips the five characters of "weak=" and keeps what stands before the colon: "weak=AL:0.7"
  // gives "AL". The pointer must not be null, so callers test it first.
  const std::string w = weak + 5;
  return w.substr(0, w.find(':'));
}
// Reads the number after the colon, which must be there because strchr's answer is used unchecked:
// "weak=AL:0.7" gives 70.
double weak_accuracy(const char* weak) { return 100 * std::atof(std::strchr(weak, ':') + 1); }

// Fills three table cells, stage, rate and weak keys, with the bars between them; the caller adds
// only the outer ones.
std::string typist_name(int i) {
  const TrainingTypist& p = TRAINING_TYPISTS[i];
  return std::to_string(p.stage) + " | " + rate_text(p.kps) + " | " +
         (p.weak ? weak_letters(p.weak) + fmt(" at %.0f %%", weak_accuracy(p.weak)) : "–");
}

// Five counts for waves 1 to 5, such as "0 1 0 3 5". Slot 0, the runs without a lost wave, is left
// out because the first-try column already shows them.
std::string first_lost_text(const Tally& t, int typist) {
  std::string s;
  for (int w = 1; w <= 5; w++) s += (w > 1 ? " " : "") + std::to_string(t.training_first_lost[typist][w]);
  return s;
}

void write_training_table(Report& rep, const Options& o, const Tally& t) {
  rep.line("");
  rep.line("## The daily training");
  rep.line("");
  // The spread, the accuracy, the number of history runs and the targets are filled in from
  // constants. The powers, the 70 % and 60 % and the 14 days are plain text and must be edited
  // when the training's rules change.
  rep.line("The daily training (特訓) is built from the profile: the rows the player has typed in the last 14 days, "
           "their letters drawn with weights from the weak keys, and five waves of enemies: the stage's first four, "
           "the fourth fought twice (practice of weak keys, not the stage's boss), each within the range the enemy "
           "kinds span; a member held down to the top HP attacks sooner by "
           "as much. Their HP follows the player's recent speed, divided by how much longer the letters drawn "
           "take than the player's usual ones (letters' time, from the weak keys' scores), by its 0.8th power, "
           "and their attack interval by the square root; the last two waves have 70 % and 60 % of that HP, "
           "as the fighter's HP carries over and the stage's fourth wave is far harder than its first three. "
           "Each training draws its HP factor evenly within " + fmt("%.0f %%", 100 * TRAINING_HP_SPREAD) +
           " of the plan's either way: the autoplayed typist's runs differ so little that a plan fixed to the "
           "last HP would be won always or never. Here the human typist (" +
           fmt("%.0f", 100 * TRAINING_ACCURACY) + " % accuracy, and with weak keys a lower accuracy on those) "
           "first plays its stage whole " +
           std::to_string(TRAINING_PROFILE_RUNS) +
           " times into a fresh profile, then trains at the same rate as a player would: the five waves in a row, "
           "HP carried over, a lost wave fought again with もう一度 (full HP, the SP its fight began with), " +
           std::to_string(o.human_seeds) +
           " seeds each. A training is cleared on the first try when no wave of it is lost. The targets are met "
           "by whole runs: each typist clears its training on the first try in " +
           fmt("%.0f–%.0f %%", TRAINING_FIRST_TRY_LOW, TRAINING_FIRST_TRY_HIGH) +
           " of runs, and wins a wave fought again more often than not. Fights won counts every fight, each "
           "retry one more.");
  rep.line("");
  rep.line("| typist's stage | keys/s | weak keys | recent speed | letters' time × | waves of stage | HP × | "
           "interval × | cleared on the first try | first lost in wave 1–5 | waves fought again | of them won | fights won | "
           "median time |");
  rep.line("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|");
  // Goes only as far as --typists allowed; the entries after that had no jobs and hold empty
  // cells.
  for (int i = 0; i < o.typists; i++) {
    const BalanceResult& plan = t.training_plan[i];
    rep.line("| " + typist_name(i) + " | " + fmt("%.2f", plan.training_speed) + " | " +
             fmt("%.2f", plan.training_letters_cost) + " | " +
             std::to_string(plan.training_stage) + " | " + fmt("%.2f", plan.training_hp_scale) + " | " +
             fmt("%.2f", plan.training_interval_scale) + " | " + fmt("%.0f %%", first_try_share(t, i)) + " (" +
             std::to_string(t.training_first_try[i]) + "/" + std::to_string(t.training[i].runs) + ") | " +
             first_lost_text(t, i) + " | " + std::to_string(t.training_retries[i]) + " | " + fmt("%.0f %%", retry_share(t, i)) + " | " +
             fmt("%.0f %%", training_share(t, i)) + " | " + time_text(t.training[i]) + " |");
  }
}

void write_training_targets(Report& rep, const Options& o, const Tally& t) {
  for (int i = 0; i < o.typists; i++) {
    const TrainingTypist& p = TRAINING_TYPISTS[i];
    // Names the typist by stage, rate and weak letters, which tells apart the two entries that
    // share a stage and a rate.
    const std::string who = fmt("the human typist of stage %g at %g keys/s", p.stage, p.kps) +
                            (p.weak ? ", weak " + weak_letters(p.weak) : "");
    const double first = first_try_share(t, i);
    // The band has two sides: a training cleared too often is as much a miss as one cleared too
    // seldom.
    rep.target(first >= TRAINING_FIRST_TRY_LOW && first <= TRAINING_FIRST_TRY_HIGH,
               "daily training of " + who + fmt(": cleared on the first try in %.0f %% of runs (%.0f–%.0f %%)", first,
                                                TRAINING_FIRST_TRY_LOW, TRAINING_FIRST_TRY_HIGH));
    const double retried = retry_share(t, i);
    // Exactly half is not enough, as the target asks for more wins than losses.
    rep.target(retried > 50, "daily training of " + who +
                                 fmt(": %.0f %% of %g waves fought again won (more than half)", retried,
                                     t.training_retries[i]));
  }
}

// The stages the levels were swept on: the letter stages, then the word stages.
std::vector<int> level_stages(const Options& o) {
  // Must yield the same stages as the list in sweep_jobs, or the level tables would show rows that
  // no run filled.
  std::vector<int> v;
  for (int s = o.first; s <= o.last; s++) v.push_back(s);
  for (int w = o.words_first; w <= o.words_last; w++) v.push_back(STAGE_WORDS_FIRST + w);
  return v;
}

// Lets a target or a remark about one stage be left out when --stage excluded it.
bool swept(const Options& o, int s) {
  const std::vector<int> v = level_stages(o);
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The highest win rate of the masher at any one of its rates.
double mash_worst(const Tally& t, int s, int level) {
  // Takes the best single rate and not the pooled share, which would thin out a success: 5 wins in
  // 10 at one rate and none at the other four give 50 here but only 10 pooled.
  double worst = 0;
  for (int k = 0; k < MASH_RATE_COUNT; k++) worst = std::max(worst, win_share(t.level_mash_rate[s][k][level]));
  return worst;
}

std::string typist_text(int i) {
  const LevelTypist& p = LEVEL_TYPISTS[i];
  return std::string(p.name) + fmt(" (%g keys/s, %.0f %%)", p.kps, 100 * p.accuracy);
}

void write_level_targets(Report& rep, const Options& o, const Tally& t) {
  for (int s : level_stages(o)) {
    // Stage numbers rise through the letter stages to words1, so this skips words2 and words3.
    if (s > STAGE_WORDS_FIRST) continue;  // the beginner's: the letter stages and words1
    const double share = win_share(t.levels[s][LEVEL_BEGINNER][DIFFICULTY_EASY]);
    rep.target(share >= LEVEL_CLEAR_LOW, typist_text(LEVEL_BEGINNER) + " clears " + stage_name(s) +
                                             fmt(" on easy in %.0f %% of runs (at least %.0f %%)", share, LEVEL_CLEAR_LOW));
  }
  if (swept(o, 4)) {
    const double share = win_share(t.levels[4][LEVEL_TYPIST][DIFFICULTY_NORMAL]);
    rep.target(share >= LEVEL_CLEAR_LOW, typist_text(LEVEL_TYPIST) +
                                             fmt(" clears 4 on normal in %.0f %% of runs (at least %.0f %%)", share, LEVEL_CLEAR_LOW));
  }
  // Stage 4 and the last word stage, words3.
  for (int s : {4, STAGE_WORDS_FIRST + WORD_STAGES - 1}) {
    if (!swept(o, s)) continue;
    const double share = win_share(t.levels[s][LEVEL_TRAINED][DIFFICULTY_MASTER]);
    // Bounded above as well, so that master stays hard even for the trained typist.
    rep.target(share >= LEVEL_MASTER_LOW && share <= LEVEL_MASTER_HIGH,
               typist_text(LEVEL_TRAINED) + " clears " + stage_name(s) +
                   fmt(" on master in %.0f %% of runs (%.0f–%.0f %%)", share, LEVEL_MASTER_LOW, LEVEL_MASTER_HIGH));
  }
  // One maximum over all the stages swept, both upper levels and each mashing rate, so a single
  // won run anywhere misses the target.
  double worst = 0;
  for (int s : level_stages(o))
    for (int level : {DIFFICULTY_HARD, DIFFICULTY_MASTER}) worst = std::max(worst, mash_worst(t, s, level));
  rep.target(worst == 0, fmt("the masher, strict setting off, clears no stage on hard or master at %g to %g keys/s: "
                             "highest win rate %.0f %%",
                             MASH_RATES[0], MASH_RATES[MASH_RATE_COUNT - 1], worst));
}

// The letter stages whose waves before the boss attack at another rhythm than the level's, "1" when none.
std::string lead_text(const DifficultyRules& d) {
  // lead_interval counts stages from 0, hence s + 1 in the text. A factor other than 1 on stage 4
  // alone gives "stage 4: " and that factor.
  std::string text;
  for (int s = 0; s < LETTER_STAGES; s++)
    if (d.lead_interval[s] != 1) text += (text.empty() ? "" : ", ") + fmt("stage %g: %g", s + 1, d.lead_interval[s]);
  return text.empty() ? "1" : text;
}

void write_level_table(Report& rep, const Options& o, const Tally& t) {
  rep.line("");
  rep.line("## Difficulty levels");
  rep.line("");
  rep.line("What each level changes (`shared/difficulty_rules.cpp`, the one place): the enemies' HP and their "
           "attack interval are scaled, the letter stages' by one pair of factors and the word stages' and the "
           "player's own lists' by another, each kept within the range the enemy kinds of the data span (a member "
           "held down to the toughest kind's HP attacks sooner by as much, as in the daily training); a word "
           "stage or own list draws its words from a share of them sorted by length (the boss wave from the "
           "longest third of that share); the number of enemies stays the data's; on hard and master a key that strikes nothing spoils the keys pressed with "
           "it and costs a point of SP whatever the strict setting (the strict rule). Normal is the game as it "
           "was but for a letter stage's waves before its boss where the last column says otherwise: on stage "
           "4 a typist who slips reached the serpent short of HP and fell there, so its four waves before the "
           "serpent attack more slowly, while the serpent keeps its rhythm and its wave is still won only with "
           "the special sword. The training and the daily test always play normal; `--classic` plays the data "
           "as it is.");
  rep.line("");
  rep.line("| level | letter stages: HP × | interval × | word stages: HP × | interval × | words | strict rule | "
           "waves before the boss: interval × |");
  rep.line("|---|---|---|---|---|---|---|---|");
  for (int level = 0; level < DIFFICULTY_COUNT; level++) {
    // The figures are read from the rules the game itself plays by, so the table follows any
    // change to them. The paragraph above is fixed text and does not.
    const DifficultyRules& d = difficulty_rules[level];
    // Words are a slice of the list sorted by length, given as two fractions. From 0 to 0.4 reads
    // "the shortest 40 %", 0.6 to 1 "the longest 40 %", and 0.2 to 0.8 "20–80 % by length".
    const std::string words = d.words_from == 0 && d.words_to == 1 ? "all"
                              : d.words_from == 0 ? fmt("the shortest %.0f %%", 100 * d.words_to)
                              : d.words_to == 1   ? fmt("the longest %.0f %%", 100 * (1 - d.words_from))
                                                  : fmt("%.0f–%.0f %% by length", 100 * d.words_from, 100 * d.words_to);
    rep.line(std::string("| ") + difficulty_code(level) + " | " + fmt("%g", d.hp) + " | " + fmt("%g", d.interval) +
             " | " + fmt("%g", d.word_hp) + " | " + fmt("%g", d.word_interval) + " | " + words + " | " +
             (d.strict ? "always" : "as set") + " | " + lead_text(d) + " |");
  }
  rep.line("");
  rep.line("Whole runs on the first try, normal mode, the human typist (typing each word whole on the word "
           "stages), " + std::to_string(o.human_seeds) + " seeds per cell: the share of runs won, and in brackets "
           "the median wave reached. The targets: the beginner "
           "clears every letter stage and words1 on easy in at least half the runs, a typist at 2.5 keys/s and "
           "90 % stage 4 on normal, and the trained typist stage 4 and words3 on master in 20–60 %.");
  // Added only when the typist's target on stage 4 was missed, so the report explains the
  // shortfall beside its table; the condition is the same as the target's.
  if (swept(o, 4) && win_share(t.levels[4][LEVEL_TYPIST][DIFFICULTY_NORMAL]) < LEVEL_CLEAR_LOW) {
    const Cell& c = t.levels[4][LEVEL_TYPIST][DIFFICULTY_NORMAL];
    rep.line("");
    rep.line("On normal " + typist_text(LEVEL_TYPIST) + " clears stage 4 in " + win_text(c) + " of runs, short of the " +
             fmt("%.0f %%", LEVEL_CLEAR_LOW) + " asked, its runs lost in wave " + wave_text(c) +
             " (the serpent's, won with the special sword). Easy is that typist's level on stage 4.");
  }
  rep.line("");
  rep.line("| typist | stage | easy | normal | hard | master |");
  rep.line("|---|---|---|---|---|---|");
  for (int i = 0; i < LEVEL_TYPIST_COUNT; i++)
    for (int s : level_stages(o)) {
      // Each level's cell pairs the win rate with the median wave, which shows how far the runs
      // got even where none was won.
      std::string row = "| " + typist_text(i) + " | " + stage_name(s);
      for (int level = 0; level < DIFFICULTY_COUNT; level++)
        row += " | " + win_text(t.levels[s][i][level]) + " (" + wave_text(t.levels[s][i][level]) + ")";
      rep.line(row + " |");
    }
  rep.line("");
  rep.line("The masher (`KPS:1:mash`, every key of the stage's letters at once, the special sword released "
           "whenever it can), strict setting off, at " + rate_text(MASH_RATES[0]) + " to " +
           rate_text(MASH_RATES[MASH_RATE_COUNT - 1]) + " keys/s, " + std::to_string(o.seeds) +
           " seeds per rate: the highest win rate of one rate, and in brackets the median wave reached over "
           "every rate. It must clear nothing on hard or master.");
  rep.line("");
  rep.line("| stage | easy | normal | hard | master |");
  rep.line("|---|---|---|---|---|");
  for (int s : level_stages(o)) {
    // The two figures come from different tables: the win rate is that of the best single rate,
    // the median wave is over all the rates together.
    std::string row = "| " + stage_name(s);
    for (int level = 0; level < DIFFICULTY_COUNT; level++)
      row += " | " + fmt("%.0f %%", mash_worst(t, s, level)) + " (" + wave_text(t.level_mash[s][level]) + ")";
    rep.line(row + " |");
  }
}

// Writes the report to the file (or stdout without one); false when the file cannot be written.
bool save_report(const Report& rep, const std::string& out) {
  if (out.empty()) {
    std::fputs(rep.text.c_str(), stdout);
    return true;
  }
  // Opening for writing empties an existing file, so an older report is replaced.
  FILE* f = std::fopen(out.c_str(), "w");
  if (!f) {
    std::perror(out.c_str());
    return false;
  }
  std::fputs(rep.text.c_str(), f);
  std::fclose(f);
  return true;
}

}  // namespace

// Plays the chosen sweep, writes its report and returns 0 when all targets are met, 1 when
// something failed to run or save, 2 for a bad command line and 3 when a target was missed.
int main(int argc, char** argv) {
  Options o;
  if (!parse_options(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: balance [--seeds N] [--deep-seeds N] [--human-seeds N] [--workers N] [--stage 1-4|words|words1-3]\n"
                 "               [--typists N] [--difficulty easy|normal|hard|master]\n"
                 "               [--out FILE]\n"
                 "               [--wave-table] [--training-table] [--levels-table]\n"
                 "Run from the folder that holds data/ and material/.\n");
    return 2;
  }
  // sysconf may answer -1 when it does not know; the maximum keeps at least one worker.
  if (o.workers <= 0) o.workers = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
  const int first = o.first, last = o.last;
  // False for a words-only sweep, where the tables of letter stages would be bare headings.
  const bool letters = first <= last;
  // The wave table stands alone: it returns before any profile is made and checks no target.
  if (o.wave_table) return print_wave_table(o, first, last);

  auto t0 = std::chrono::steady_clock::now();
  const bool training = first == 1 && last == 4 && !o.levels_only;  // the typists' profiles span the stages
  // The profiles come first because sweep_jobs creates the training jobs from their list. On
  // failure the files made so far are removed before leaving.
  if (training && !make_training_profiles(o.typists)) {
    remove_training_profiles();
    return 1;
  }
  std::vector<Job> jobs = sweep_jobs(o, first, last);
  // The full list is built and then thinned, so a single table plays exactly the jobs it has in
  // the whole sweep.
  if (o.training_only) std::erase_if(jobs, [](const Job& j) { return j.table != TRAINING; });
  if (o.levels_only) std::erase_if(jobs, [](const Job& j) { return j.table != LEVELS && j.table != LEVEL_MASH; });
  const std::vector<BalanceResult> results = run_jobs(jobs, o.workers);
  // Only now, as the training runs in the workers read these files. The jobs still hold pointers
  // to the names, which stay in the list.
  remove_training_profiles();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  static Tally t;  // large: kept off the stack
  if (!tally(jobs, results, t)) return 1;
  // The tuning tables go to standard output whatever --out says, and return 0 even when a target
  // in them was missed.
  if (o.training_only || o.levels_only) {
    Report rep;
    if (o.training_only) write_training_targets(rep, o, t), write_training_table(rep, o, t);
    if (o.levels_only) write_level_targets(rep, o, t), write_level_table(rep, o, t);
    std::fputs(rep.text.c_str(), stdout);
    return 0;
  }

  Report rep;
  write_introduction(rep, o, jobs.size(), took);
  // The targets are written ahead of the tables, so the verdicts head the report and the evidence
  // follows.
  write_targets(rep, o, t, first, last);
  if (training) write_training_targets(rep, o, t);
  write_level_targets(rep, o, t);
  if (letters) write_mode_tables(rep, t, first, last);
  if (first <= SWORD_STAGE && SWORD_STAGE <= last) write_sword_table(rep, o, t);
  if (letters) write_per_wave_table(rep, o, t, first, last);
  // Not tied to the letter stages, because it covers the word stages too; with an empty letter
  // range it lists those alone.
  write_human_table(rep, o, t, first, last);
  if (letters) write_strict_tables(rep, o, t, first, last);
  if (training) write_training_table(rep, o, t);
  write_level_table(rep, o, t);
  rep.line("");
  // Counted only after all the target writers have run, as each adds its misses to the same list.
  if (rep.misses.empty()) rep.line("Every target is met.");
  else rep.line(std::to_string(rep.misses.size()) + " target(s) missed.");
  // A report that cannot be saved ends with 1, ahead of the summary and the verdict on the
  // targets.
  if (!save_report(rep, o.out)) return 1;

  std::printf("balance: %zu runs in %.0f s on %d workers; %zu target(s) missed\n", jobs.size(), took, o.workers,
              rep.misses.size());
  // Repeats the missed targets on the console, so they can be seen without opening the report.
  for (const std::string& m : rep.misses) std::printf("  missed: %s\n", m.c_str());
  // 3 sets a finished sweep with missed targets apart from a run that broke, which gives 1.
  return rep.misses.empty() ? 0 : 3;
}
