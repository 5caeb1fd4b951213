// libFuzzer target for the profile's reading side: any rows in a profile of this game's schema (a number
// column holding text, a huge or tiny real, a NULL, a missing run for a wave), read back as the records
// screen, the daily training and the bests read them. Every figure must come back finite and in range.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/control.h"
#include "progress/bests.h"
#include "progress/profile.h"
#include "progress/records.h"
#include "progress/training.h"

namespace {

// The bytes, read as a little program: each row names a table, then each of its columns a kind of
// value and the bytes for it.
struct Reader {
  const uint8_t* p;
  size_t left;
  uint8_t byte() { return left ? (left--, *p++) : 0; }
  uint64_t bytes8() {
    uint64_t v = 0;
    for (int i = 0; i < 8; i++) v = v << 8 | byte();
    return v;
  }
};

void bind_value(sqlite3_stmt* q, int i, Reader& r) {
  switch (r.byte() % 7) {
    case 0: sqlite3_bind_int(q, i, r.byte() % 8); break;  // small: a stage, a wave, a mode
    case 1: sqlite3_bind_int64(q, i, (int64_t)r.bytes8()); break;
    case 2: {
      double d;
      const uint64_t bits = r.bytes8();
      std::memcpy(&d, &bits, sizeof d);
      sqlite3_bind_double(q, i, d);
      break;
    }
    case 3: {
      const size_t n = std::min<size_t>(r.byte() % 24, r.left);
      sqlite3_bind_text(q, i, (const char*)r.p, (int)n, SQLITE_TRANSIENT);
      r.p += n, r.left -= n;
      break;
    }
    case 4: sqlite3_bind_null(q, i); break;
    case 5: sqlite3_bind_text(q, i, "2027-01-03T12:00:00Z", -1, SQLITE_STATIC); break;  // a time like now's
    default: sqlite3_bind_int(q, i, r.byte()); break;  // a count, or a letter's code
  }
}

const char* const ROWS[] = {
    "INSERT OR IGNORE INTO runs(started_at, stage, normal_mode, ring_mode, strict, layout, result, waves_won,"
    " fight_seconds, presses, strikes, misses, hits, words, first_wave) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9,"
    " ?10, ?11, ?12, ?13, ?14, ?15)",
    "INSERT OR IGNORE INTO waves(run_id, wave, result, fight_seconds, presses, strikes, misses, hits, words)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
    "INSERT OR IGNORE INTO presses(run_id, wave, t_ms, pressed, asked, struck, ms, kana)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
    "INSERT OR IGNORE INTO settings(name, value) VALUES(?1, ?2)",
};
// Words that make a row count: a result, a letter.
const char* const WORDS[] = {"cleared", "won", "defeated", "left", "A", "Z", "auto", "finished"};

bool finite_in(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    platform_configure(PlatformOptions{true});
    char name[] = "/dev/shm/kentouki-profile-fuzz-XXXXXX";
    if (access("/dev/shm", W_OK) != 0) std::memcpy(name, "/tmp/kentouki-profile-fuzz-XXXXXX", sizeof name);
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    static std::string made = name;
    std::atexit([] {
      for (const char* end : {"", "-wal", "-shm"}) unlink((made + end).c_str());
    });
    return made;
  }();
  // A new profile of this game's, made once and copied for every input.
  static const std::string fresh = [] {
    unlink(path.c_str());
    store_open(path);
    store_close();
    return read_all(path);
  }();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(fresh.data(), (std::streamsize)fresh.size());
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  Reader r{data, size};
  for (int row = 0; row < 200 && r.left > 0; row++) {
    const uint8_t table = r.byte();
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, ROWS[table % 4], -1, &q, nullptr);
    for (int i = 1; i <= sqlite3_bind_parameter_count(q); i++) {
      if (table & 0x80) sqlite3_bind_text(q, i, WORDS[r.byte() % 8], -1, SQLITE_STATIC);
      else bind_value(q, i, r);
    }
    sqlite3_step(q);
    sqlite3_finalize(q);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  if (!store_open(path)) __builtin_trap();
  RecordsFigures f;
  read_records(f);
  read_recent_presses(f);
  score_recent_keys(f);
  for (const auto& stage : f.bests)
    for (const StoreBest& b : stage) {
      if (b.clears < 0 || !(b.best_speed == -1 || finite_in(b.best_speed, 0, 100))) __builtin_trap();
      if (!(b.fastest_clear == -1 || finite_in(b.fastest_clear, 1, 86400))) __builtin_trap();
      if (!(b.best_words_per_minute == -1 || finite_in(b.best_words_per_minute, 0, 6000))) __builtin_trap();
      if (b.last_played_day < -1) __builtin_trap();
    }
  if (!finite_in(f.today_seconds, 0, 86400) || f.runs < 0) __builtin_trap();
  for (const DayFigures& d : f.days)
    if (!finite_in(d.speed_median, 0, 100) || !finite_in(d.speed_best, 0, 100) || !finite_in(d.accuracy_median, 0, 1) ||
        !finite_in(d.accuracy_best, 0, 1))
      __builtin_trap();
  for (const RecentRunKeys& r : f.recent.runs) {
    int presses = 0;
    for (int l = 0; l < 26; l++) {
      if (r.asked[l] < r.missed[l] || r.missed[l] < 0) __builtin_trap();
      presses += r.asked[l];
    }
    if (presses != r.presses || presses <= 0) __builtin_trap();
    for (const KeyTime& t : r.times)
      if (t.ms > 60000 || t.letter > 25 || t.count <= 0) __builtin_trap();
  }
  for (const WeakKey& k : f.keys)
    if (!std::isfinite(k.score) || !std::isfinite(k.miss_rate) || !std::isfinite(k.median_ms)) __builtin_trap();
  const TrainingPlan plan = plan_training(f.recent, store_recent_pace(STORE_RECENT_DAYS));
  if (!finite_in(plan.speed, 0, 100) || !std::isfinite(plan.hp_scale) || !std::isfinite(plan.interval_scale))
    __builtin_trap();
  store_close();
  return 0;
}
