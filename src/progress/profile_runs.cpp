// Writing the stage runs: each run with its first wave, then every wave with its presses and the run's
// new totals in one transaction.
#include "progress/profile_runs.h"

#include <cstdio>
#include <deque>
#include <memory>

#include "progress/profile.h"
#include "progress/score.h"
#include "progress/settings_store.h"

namespace {

struct RunWritten {
  StoreRun run;
  std::string started_at;
  long long id = 0;  // 0 until the run's first wave is written
};
// A write owed: a wave with the run's totals, or a run's end alone.
struct PendingWrite {
  std::shared_ptr<RunWritten> run;
  bool wave = true;
  StoreTally tally, totals;
  std::vector<StorePress> presses;
  std::string end_result;
  std::vector<StoreMark> marks;  // the wave's moments, for a ghost
};
struct Writer {
  std::shared_ptr<RunWritten> current;  // the run being played; null when none is open
  std::deque<PendingWrite> pending;     // oldest first: written in the order they were played
  int frames_to_retry = 0;
  bool failing = false;  // said once until a write goes through again
  long changes = 0;      // writes and profiles opened: kept across a new profile, so its count differs
};
Writer writer;

constexpr int RETRY_FRAMES = 60;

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

bool write_run(RunWritten& written, const StoreTally& t) {
  if (written.id == 0) {
    DbStatement q("INSERT INTO runs(started_at, stage, normal_mode, ring_mode, strict, layout, game_version,"
                  " first_wave, result, waves_won, fight_seconds, presses, strikes, misses, hits, words, score, word_list,"
                  " difficulty) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");
    q.bind(1, written.started_at);
    q.bind(2, written.run.stage);
    q.bind(3, written.run.normal_mode);
    q.bind(4, written.run.ring_mode);
    q.bind(5, written.run.strict);
    q.bind(6, written.run.layout);
    q.bind(7, std::string(KENTOUKI_VERSION));
    q.bind(8, written.run.first_wave);
    bind_tally(q, 9, t);
    q.bind(17, run_score(t.presses, t.presses_struck, t.fight_seconds));
    q.bind(18, written.run.word_list);
    q.bind(19, written.run.difficulty);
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
                " misses = ?7, hits = ?8, words = ?9, score = ?10 WHERE id = ?1");
  q.bind(1, written.id);
  bind_tally(q, 2, t);
  q.bind(10, run_score(t.presses, t.presses_struck, t.fight_seconds));
  return q.run();
}

bool write_wave(const RunWritten& written, const StoreTally& w, const std::vector<StorePress>& presses) {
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

bool write_marks(const RunWritten& written, const std::vector<StoreMark>& marks) {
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

bool write_end(const RunWritten& written, const std::string& result) {
  if (written.id == 0) return true;  // no wave of it was ever written
  DbStatement q("UPDATE runs SET result = ?2 WHERE id = ?1");
  q.bind(1, written.id);
  q.bind(2, result);
  return q.run();
}

// One write in its own transaction: a failure leaves the profile as it was, and the write owed.
bool write_one(PendingWrite& w) {
  if (!db_try_begin()) return false;
  const long long id_before = w.run->id;
  const bool ok = w.wave ? write_run(*w.run, w.totals) && write_wave(*w.run, w.tally, w.presses) &&
                               write_marks(*w.run, w.marks)
                         : write_end(*w.run, w.end_result);
  if (!ok) {
    w.run->id = id_before;
    db_try_rollback();
    return false;
  }
  if (!db_try_commit()) {
    w.run->id = id_before;
    return false;
  }
  db_written();
  writer.changes++;
  if (w.wave && w.totals.result == "cleared") db_keep_copy();  // a star on the title
  return true;
}

const char* retry_notice(DbFault fault) {
  switch (fault) {
    case DB_FAULT_BUSY: return tr_later("ほかのプログラムが記録ファイルを使っています。あとで記録します");
    case DB_FAULT_FULL: return tr_later("ディスクがいっぱいです。空きができしだい記録します");
    default: return tr_later("記録を書けませんでした。あとでもう一度試します");
  }
}

// Writes what is owed, oldest first, waiting up to `wait_ms` for another program's lock.
void flush(int wait_ms) {
  if (writer.pending.empty() || !db_ready()) return;
  db_wait_for_locks(wait_ms);
  while (!writer.pending.empty() && db_ready()) {
    if (!write_one(writer.pending.front())) break;
    writer.pending.pop_front();
  }
  db_wait_for_locks(DB_LOCK_WAIT_MS);
  writer.frames_to_retry = RETRY_FRAMES;
  if (writer.pending.empty()) {
    if (writer.failing) std::fprintf(stderr, "kentouki: the profile takes writes again; every wave kept is stored\n");
    writer.failing = false;
    return;
  }
  if (db_fault() == DB_FAULT_DAMAGED) {
    db_give_up("writing a wave");  // trying again cannot mend it
    return;
  }
  if (writer.failing) return;
  writer.failing = true;
  std::fprintf(stderr, "kentouki: a wave could not be stored (%s); it is kept and written once that clears\n",
               db_error().c_str());
  db_set_notice(retry_notice(db_fault()));
}

}  // namespace

void store_run_begin(const StoreRun& run) {
  writer.current.reset();
  if (!db_ready()) return;
  writer.current = std::make_shared<RunWritten>();
  writer.current->run = run;
  writer.current->started_at = db_now();
}

bool store_run_wave(const StoreTally& wave, const std::vector<StorePress>& presses, const StoreTally& run,
                    const std::vector<StoreMark>& marks) {
  if (!writer.current || !db_ready()) return false;
  writer.pending.push_back({writer.current, true, wave, run, presses, "", marks});
  if (wave.result != "won" || run.result == "cleared") writer.current.reset();
  flush(0);
  return writer.pending.empty();
}

void store_run_end(const std::string& result) {
  if (!writer.current) return;
  writer.pending.push_back({writer.current, false, {}, {}, {}, result, {}});
  writer.current.reset();
  flush(0);
}

void store_retry() {
  if ((writer.pending.empty() && !settings_are_owed()) || --writer.frames_to_retry > 0) return;
  writer.frames_to_retry = RETRY_FRAMES;
  flush(0);
  write_owed_settings(0);
}

int store_unwritten() { return (int)writer.pending.size(); }

void end_open_run() {
  if (writer.current) store_run_end("left");
  flush(DB_LOCK_WAIT_MS);  // the last chance: a few seconds for a lock
  write_owed_settings(DB_LOCK_WAIT_MS);
}

void say_unwritten() {
  int waves = 0;
  for (const PendingWrite& w : writer.pending) waves += w.wave;
  if (waves > 0)
    std::fprintf(stderr, "kentouki: %d wave%s could not be stored in the profile (%s) and %s lost\n", waves,
                 waves == 1 ? "" : "s", db_error().c_str(), waves == 1 ? "is" : "are");
  else if (!writer.pending.empty())
    std::fprintf(stderr, "kentouki: the end of a run could not be stored in the profile (%s)\n", db_error().c_str());
  writer.pending.clear();
  say_owed_settings();
}

void forget_run() {
  const long changes = writer.changes;
  writer = Writer{};
  writer.changes = changes + 1;
}

void profile_changed() { writer.changes++; }

long store_changes() { return writer.changes; }
