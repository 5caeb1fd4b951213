// Writing the stage runs: each run with its first wave, then every wave with its presses and the run's
// new totals in one transaction.
#include "progress/profile_runs.h"

#include "progress/profile.h"

namespace {

struct RunWritten {
  bool open = false;
  StoreRun run;
  std::string started_at;
  long long id = 0;  // 0 until the run's first wave is written
};
RunWritten written;

// A tally's eight figures, bound from parameter `first` on: result, wave (a run's waves_won), fight
// seconds, presses, presses struck, misses, enemies struck, words. A run's totals and a wave's are the
// same figures.
void bind_tally(DbStatement& q, int first, const StoreTally& t) {
  q.bind(first, t.result);
  q.bind(first + 1, t.wave);
  q.bind(first + 2, t.fight_seconds);
  q.bind(first + 3, t.presses);
  q.bind(first + 4, t.presses_struck);
  q.bind(first + 5, t.misses);
  q.bind(first + 6, t.enemies_struck);
  q.bind(first + 7, t.words);
}

bool write_run(const StoreTally& t) {
  if (written.id == 0) {
    DbStatement q("INSERT INTO runs(started_at, stage, normal_mode, ring_mode, strict, layout, game_version,"
                  " first_wave, result, waves_won, fight_seconds, presses, strikes, misses, hits, words)"
                  " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    q.bind(1, written.started_at);
    q.bind(2, written.run.stage);
    q.bind(3, written.run.normal_mode);
    q.bind(4, written.run.ring_mode);
    q.bind(5, written.run.strict);
    q.bind(6, written.run.layout);
    q.bind(7, std::string(KENTOUKI_VERSION));
    q.bind(8, written.run.first_wave);
    bind_tally(q, 9, t);
    if (!q.run()) return false;
    written.id = db_last_insert_id();
    if (written.run.daily_day < 0) return true;
    DbStatement d("INSERT INTO daily_runs(run_id, day, counted) VALUES(?1, ?2, ?3)");
    d.bind(1, written.id);
    d.bind(2, (long long)written.run.daily_day);
    d.bind(3, written.run.daily_counted ? 1 : 0);
    return d.run();
  }
  DbStatement q("UPDATE runs SET result = ?2, waves_won = ?3, fight_seconds = ?4, presses = ?5, strikes = ?6,"
                " misses = ?7, hits = ?8, words = ?9 WHERE id = ?1");
  q.bind(1, written.id);
  bind_tally(q, 2, t);
  return q.run();
}

bool write_wave(const StoreTally& w, const std::vector<StorePress>& presses) {
  DbStatement q("INSERT INTO waves(run_id, result, wave, fight_seconds, presses, strikes, misses, hits, words)"
                " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  q.bind(1, written.id);
  bind_tally(q, 2, w);
  if (!q.run()) return false;
  DbStatement p("INSERT INTO presses(run_id, wave, t_ms, pressed, asked, struck, ms, kana)"
                " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  if (!p.ok()) return false;
  for (const StorePress& press : presses) {
    p.bind(1, written.id);
    p.bind(2, w.wave);
    p.bind(3, (long long)press.t_ms);
    p.bind(4, std::string(1, press.pressed));
    p.bind(5, press.asked ? std::string(1, press.asked) : std::string());
    p.bind(6, press.struck ? 1 : 0);
    if (press.ms < 0) p.bind_null(7);
    else p.bind(7, (long long)press.ms);
    p.bind(8, press.kana);
    if (!p.run()) return false;
  }
  return true;
}

bool write_marks(const std::vector<StoreMark>& marks) {
  if (marks.empty()) return true;
  DbStatement q("INSERT INTO run_marks(run_id, fight_ms, kind) VALUES(?1, ?2, ?3)");
  if (!q.ok()) return false;
  for (const StoreMark& m : marks) {
    q.bind(1, written.id);
    q.bind(2, (long long)m.fight_ms);
    q.bind(3, std::string(1, m.kind));
    if (!q.run()) return false;
  }
  return true;
}

}  // namespace

void store_run_begin(const StoreRun& run) {
  written.open = db_ready();
  written.run = run;
  written.id = 0;
  written.started_at = db_now();
}

bool store_run_wave(const StoreTally& wave, const std::vector<StorePress>& presses, const StoreTally& run,
                    const std::vector<StoreMark>& marks) {
  if (!db_ready() || !written.open) return false;
  if (!db_begin("starting a wave's record")) return false;
  const long long id_before = written.id;
  if (!write_run(run) || !write_wave(wave, presses) || !write_marks(marks)) {
    written.id = id_before;
    db_rollback("writing a wave");
    return false;
  }
  if (!db_commit("writing a wave")) {
    written.id = id_before;
    return false;
  }
  db_written();
  if (run.result == "cleared") db_keep_copy();  // a star on the title
  written.open = wave.result == "won" && run.result != "cleared";
  return true;
}

void store_run_end(const std::string& result) {
  const bool ready = db_ready();
  const bool was_written = written.open && written.id != 0;
  written.open = false;
  if (!ready || !was_written) return;
  DbStatement q("UPDATE runs SET result = ?2 WHERE id = ?1");
  q.bind(1, written.id);
  q.bind(2, result);
  if (!q.run()) db_give_up("ending a run");
  else db_written();
}

long long store_run_written_id() { return written.open || written.id ? written.id : 0; }

void end_open_run() {
  if (written.open) store_run_end("left");
}

void forget_run() { written = RunWritten{}; }
