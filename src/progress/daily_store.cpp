// The profile's reads for the daily test and the ghost: a day's result taken, the latest days, a best's marks.
#include "progress/daily.h"
#include "progress/profile.h"

StoreGhostRun store_ghost_run(int stage, int normal_mode, long daily_day, const std::string& word_list, int level) {
  StoreGhostRun g;
  if (!db_ready()) return g;
  // The best is the highest score (the quicker clear between equals) at the same level; of the daily
  // test, of the same day's test, whose enemies it met.
  DbStatement q("SELECT id FROM runs WHERE stage = ?1 AND normal_mode = ?2 AND result = 'cleared' AND fight_seconds > 0"
                " AND word_list = ?4 AND difficulty = ?5 AND (?3 < 0 OR id IN (SELECT run_id FROM daily_runs WHERE day = ?3))"
                " ORDER BY score DESC, fight_seconds, id LIMIT 1");
  q.bind(1, stage);
  q.bind(2, normal_mode);
  q.bind(3, (long long)daily_day);
  q.bind(4, word_list);
  q.bind(5, level);
  const DbStep rc = q.step();
  if (rc != DB_ROW) {
    if (rc != DB_DONE) db_give_up("reading the best run");
    return g;
  }
  g.run_id = q.column_int64(0);
  DbStatement m("SELECT fight_ms, kind FROM run_marks WHERE run_id = ?1 ORDER BY fight_ms, rowid");
  m.bind(1, g.run_id);
  while (m.step() == DB_ROW) {
    const char* kind = m.column_text(1);
    if (!kind || (kind[0] != MARK_FALL && kind[0] != MARK_WAVE_END)) continue;
    g.marks.push_back(StoreMark{(long)m.column_int64(0), kind[0]});
  }
  return g;
}

bool store_daily_taken(long day) {
  if (!db_ready()) return false;
  DbStatement q("SELECT 1 FROM daily_runs WHERE day = ?1 AND counted = 1 LIMIT 1");
  q.bind(1, (long long)day);
  return q.step() == DB_ROW;
}

std::vector<DailyDay> store_daily_days(long today, int days) {
  std::vector<DailyDay> out;
  if (!db_ready()) return out;
  DbStatement q("SELECT d.day, d.counted, r.presses, r.strikes, r.fight_seconds FROM daily_runs d"
                " JOIN runs r ON r.id = d.run_id WHERE d.day > ?1 AND d.day <= ?2 ORDER BY d.day DESC, r.id");
  q.bind(1, (long long)(today - days));
  q.bind(2, (long long)today);
  while (q.step() == DB_ROW) {
    const long day = (long)q.column_int64(0);
    if (out.empty() || out.back().day != day) out.push_back(DailyDay{day, false, {}, {}});
    DailyDay& d = out.back();
    const RunScore s = daily_score(q.column_int(2), q.column_int(3), q.column_double(4));
    if (q.column_int(1) && !d.has_result) {
      d.has_result = true;
      d.result = s;
    }
    if (s.score >= d.best.score) d.best = s;
  }
  return out;
}
