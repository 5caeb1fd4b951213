// The made-up history: a small linear congruential generator, so every seeded profile is the same.
#include "game_support/profile_seed.h"

#include <cstdlib>
#include <ctime>
#include <cstring>
#include <vector>

#include "platform/control.h"
#include "platform/platform.h"
#include "progress/profile.h"
#include "shared/stages.h"

namespace kt {

namespace {

unsigned long long state = 1;
long long seed_today = SEED_TODAY;
double uniform() {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return (double)(state >> 11) / 9007199254740992.0;
}

const char* const stage_letters[6] = {"",        "ASDFGHJKL", "QWERTYUIOP", "ZXCVBNM", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZQQQXXXZZZ"};
constexpr int TRAINING_DAYS_AGO = 8;  // the day of the one training, which leaves the weak keys less weak
// The key a careless finger lands on instead, by letter.
const char* const neighbours = "SVXSWDFGUHJKNBPOWTDYIBEZTA";

bool weak(char c) { return c == 'Q' || c == 'Z' || c == 'X'; }
double weak_miss_factor(int days_ago) { return days_ago <= TRAINING_DAYS_AGO ? 1.5 : 3; }
double weak_time_factor(int days_ago) { return days_ago <= TRAINING_DAYS_AGO ? 1.1 : 1.5; }

// Days before today with no play: yesterday's neighbour (forgiven), then two in a row, then a few.
bool missed(int days_ago) {
  return days_ago == 3 || days_ago == 11 || days_ago == 12 || days_ago == 19 || days_ago == 26 || days_ago == 33;
}

}  // namespace

void seed_as_of(long long today) { seed_today = today; }

void use_utc_days() {
  setenv("TZ", "UTC", 1);
  tzset();
}

long seed_profile(int play_days, int presses_per_wave) {
  state = 12345;
  long written = 0;
  std::vector<int> days_ago;
  for (int d = 0; (int)days_ago.size() < play_days; d++)
    if (!missed(d)) days_ago.push_back(d);
  for (int i = (int)days_ago.size() - 1; i >= 0; i--) {
    const int ago = days_ago[i];
    const double progress = 1.0 - (double)ago / 40;  // 0 long ago .. 1 today
    const int runs = 1 + (ago % 3 == 0);
    for (int r = 0; r < runs; r++) {
      long long clock = seed_today - 86400LL * ago - 3600LL * (2 + 3 * r);
      store_pin_clock(clock);
      StoreRun run;
      run.stage = ago == TRAINING_DAYS_AGO ? STAGE_TRAINING : 1 + (ago + r) % 4;
      run.normal_mode = (ago + r) % 3 != 0;
      run.layout = "auto";
      store_run_begin(run);
      const char* pool = stage_letters[run.stage];
      const int pool_size = (int)std::strlen(pool);
      StoreTally total;
      const int waves = 3 + (ago + r) % 3;
      for (int w = 1; w <= waves; w++) {
        const double speed = 1.4 + 1.6 * progress + 0.5 * (uniform() - 0.5);  // keys a second
        const double miss_rate = 0.14 - 0.08 * progress;
        std::vector<StorePress> presses;
        long t = 0;
        StoreTally wave;
        wave.wave = w;
        for (int p = 0; p < presses_per_wave; p++) {
          StorePress press;
          press.asked = pool[(int)(uniform() * pool_size) % pool_size];
          const double rate = weak(press.asked) ? miss_rate * weak_miss_factor(ago) : miss_rate;
          press.struck = uniform() >= rate;
          press.pressed = press.struck ? press.asked : neighbours[press.asked - 'A'];
          press.ms = (long)(1000 / speed * (weak(press.asked) ? weak_time_factor(ago) : 1.0) * (0.7 + 0.6 * uniform()));
          t += press.ms;
          press.t_ms = t;
          presses.push_back(press);
          wave.presses++;
          (press.struck ? wave.presses_struck : wave.misses)++;
        }
        wave.enemies_struck = wave.presses_struck;
        wave.fight_seconds = t / 1000.0;
        const bool lost = w == waves && waves < 5;
        wave.result = lost ? "defeated" : "won";
        total.presses += wave.presses;
        total.presses_struck += wave.presses_struck;
        total.misses += wave.misses;
        total.enemies_struck += wave.enemies_struck;
        total.fight_seconds += wave.fight_seconds;
        total.wave = w - (lost ? 1 : 0);
        total.result = lost ? "defeated" : (w == 5 ? "cleared" : "left");
        store_run_wave(wave, presses, total);
        written += (long)presses.size();
      }
    }
  }
  store_pin_clock(seed_today);
  return written;
}

void seed_word_runs() {
  struct WordRun {
    int stage, normal_mode, days_ago, presses, misses, words;
    double seconds;
  };
  const WordRun runs[] = {
      {6, 1, 1, 300, 12, 60, 110},  // 32.7 words a minute at 96 %
      {6, 1, 4, 280, 20, 55, 100},  // 33.0 a minute at 93 %: the best
      {6, 0, 2, 250, 10, 50, 125},  // practice: 24.0 a minute
      {7, 1, 2, 420, 30, 48, 140},  // 20.6 a minute
      {8, 1, 1, 500, 80, 90, 150},  // 36.0 a minute at 84 %: no record
  };
  for (const WordRun& w : runs) {
    store_pin_clock(seed_today - 86400LL * w.days_ago - 3600LL * 7);
    StoreRun run;
    run.stage = w.stage;
    run.normal_mode = w.normal_mode;
    store_clear(run, w.presses, w.misses, w.seconds, w.words);
  }
  store_pin_clock(seed_today);
}

bool store_clear(const StoreRun& run, int presses, int misses, double seconds, int words) {
  StoreRun r = run;
  if (r.layout.empty()) r.layout = "auto";
  store_run_begin(r);
  StoreTally total;
  total.result = "cleared";
  total.wave = 5;
  total.fight_seconds = seconds;
  total.presses = presses;
  total.misses = misses;
  total.presses_struck = total.enemies_struck = presses - misses;
  total.words = words;
  StoreTally wave = total;
  wave.result = "won";
  return store_run_wave(wave, {}, total);
}

}  // namespace kt
