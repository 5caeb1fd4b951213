// What the weak keys, the training and the records read back from the profile: the recent presses and
// pace, the days played and each wave's figures.
#include <algorithm>
#include <cstdio>

#include "progress/profile.h"
#include "progress/profile_sql.h"

namespace {

constexpr long KEY_TIME_MOST_MS = 60000;  // as PLAUSIBLE_MS

// The bound "-N days" for strftime's modifier.
std::string days_ago(int days) {
  char since[32];
  std::snprintf(since, sizeof since, "-%d days", days < 0 ? 0 : days);
  return since;
}

// started_at is ISO 8601 in UTC, so text order is time order and the index finds the range; ?2 is now.
// Each run's age is worked out once, not for every press; a run's waves are written in order, so the
// first press of its first wave is its first in the table.
const char* const RECENT_RUNS_SQL =
    "SELECT id, julianday(?2) - julianday(started_at),"
    " (SELECT rowid FROM presses WHERE run_id = runs.id ORDER BY wave, rowid LIMIT 1), stage"
    " FROM runs WHERE started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?2, ?1) ORDER BY started_at, id";
// Presses are written as their waves end, so the recent ones lie together at the table's end: read from
// the first of them in the table's own order, not looked up one by one through an index (the records
// screen reads hundreds of thousands of them on a large profile). What is asked of each row (a letter
// asked, a time that is a whole number of milliseconds within a minute, as PLAUSIBLE_MS) is asked in C++:
// SQLite's typeof() makes a text for every row.
const char* const PRESSES_FROM_SQL =
    "SELECT run_id, asked, pressed, struck, ms FROM presses WHERE rowid >= ?1";
// One run's, found through the index of a wave's presses.
const char* const RUN_PRESSES_SQL =
    "SELECT run_id, asked, pressed, struck, ms FROM presses WHERE run_id = ?2 AND rowid >= ?1 ORDER BY rowid";

struct RecentRun {
  long long id;
  double age_days;
  int stage;
};

// The recent runs, oldest first, and the first of their presses in the table (-1: none); false when
// the profile could not be read.
bool read_recent_runs(int days, std::vector<RecentRun>& runs, long long& first_press) {
  first_press = -1;
  DbStatement q(RECENT_RUNS_SQL);
  q.bind(1, days_ago(days));
  q.bind(2, db_now());
  DbStep rc;
  while ((rc = q.step()) == DB_ROW) {
    runs.push_back({q.column_int64(0), q.column_double(1), q.column_int(3)});
    if (q.is_null(2)) continue;
    const long long first = q.column_int64(2);
    if (first_press < 0 || first < first_press) first_press = first;
  }
  if (rc == DB_DONE) return true;
  db_give_up("reading the recent runs");
  return false;
}

// Each press with a letter asked of those runs, in the table's order: each(place in `runs`, press). A
// press of any other run (another copy writing at the same time) is left out.
template <class Each>
bool each_recent_press(const std::vector<RecentRun>& runs, long long first_press, Each each, const char* sql = PRESSES_FROM_SQL) {
  std::vector<std::pair<long long, size_t>> order;  // run id, its place in `runs`
  for (size_t i = 0; i < runs.size(); i++) order.push_back({runs[i].id, i});
  std::sort(order.begin(), order.end());
  DbStatement q(sql);
  q.bind(1, first_press);
  if (sql == RUN_PRESSES_SQL) q.bind(2, runs[0].id);
  DbStep rc;
  long long last_run = 0;
  size_t place = runs.size();
  while ((rc = q.step()) == DB_ROW) {
    const long long run_id = q.column_int64(0);
    if (run_id != last_run) {
      last_run = run_id;
      const auto at = std::lower_bound(order.begin(), order.end(), std::make_pair(run_id, (size_t)0));
      place = at != order.end() && at->first == run_id ? at->second : runs.size();
    }
    if (place == runs.size()) continue;
    const char* asked = q.column_text(1);
    const char* pressed = q.column_text(2);
    if (!asked || !pressed || asked[0] < 'A' || asked[0] > 'Z' || pressed[0] < 'A' || pressed[0] > 'Z') continue;
    StoreRecentPress p;
    p.run_id = run_id;
    p.asked = (char)asked[0];
    p.pressed = (char)pressed[0];
    p.struck = q.column_int(3) != 0;
    const long long ms = q.is_integer(4) ? q.column_int64(4) : -1;
    p.ms = ms >= 0 && ms <= KEY_TIME_MOST_MS ? (long)ms : -1;
    p.age_days = runs[place].age_days;
    p.stage = runs[place].stage;
    each(place, p);
  }
  if (rc == DB_DONE) return true;
  db_give_up("reading the recent presses");
  return false;
}

// A run's strikes waiting to be counted (letter and time in one number), counted into the run's times
// once there are this many: what is held stays small however long the run.
constexpr size_t TIMES_WAITING = 16384;

// Sorted by bytes, lowest first (a letter and a time take three): a fifth of std::sort's work on the
// hundreds of thousands of strikes a large profile's fortnight holds.
void sort_times(std::vector<unsigned>& t) {
  std::vector<unsigned> spare(t.size());
  for (int shift = 0; shift < 24; shift += 8) {
    size_t at[257] = {};
    for (unsigned v : t) at[((v >> shift) & 0xff) + 1]++;
    for (int b = 0; b < 256; b++) at[b + 1] += at[b];
    for (unsigned v : t) spare[at[(v >> shift) & 0xff]++] = v;
    t.swap(spare);
  }
}

// The waiting times counted into the run's, by letter then time.
void count_times(RecentRunKeys& run, std::vector<unsigned>& waiting) {
  if (waiting.empty()) return;
  sort_times(waiting);
  std::vector<KeyTime> merged;
  merged.reserve(run.times.size() + waiting.size());
  size_t i = 0, j = 0;
  const auto key = [](const KeyTime& t) { return (unsigned)t.letter << 16 | t.ms; };
  while (i < run.times.size() || j < waiting.size()) {
    if (j == waiting.size() || (i < run.times.size() && key(run.times[i]) < waiting[j])) {
      merged.push_back(run.times[i++]);
      continue;
    }
    const unsigned k = waiting[j];
    int count = 0;
    while (j < waiting.size() && waiting[j] == k) j++, count++;
    if (i < run.times.size() && key(run.times[i]) == k) count += run.times[i++].count;
    merged.push_back({(unsigned short)(k >> 16), (unsigned short)(k & 0xffff), count});
  }
  merged.shrink_to_fit();
  run.times.swap(merged);
  waiting.clear();
}

// One press into its run's sums.
void sum_press(RecentKeys& keys, RecentRunKeys& run, std::vector<unsigned>& waiting, const StoreRecentPress& p) {
  if (p.asked < 'A' || p.asked > 'Z') return;
  const int l = p.asked - 'A';
  run.presses++;
  run.asked[l]++;
  if (!p.struck) {
    run.missed[l]++;
    if (p.pressed >= 'A' && p.pressed <= 'Z') keys.confusions[l][p.pressed - 'A']++;
  } else if (p.ms >= 0 && p.ms <= KEY_TIME_MOST_MS) {
    waiting.push_back((unsigned)l << 16 | (unsigned)p.ms);
    if (waiting.size() >= TIMES_WAITING) count_times(run, waiting);
  }
}

// Every run's times counted; runs with no press left out.
void count_all_times(RecentKeys& keys, std::vector<std::vector<unsigned>>& waiting) {
  for (size_t i = 0; i < keys.runs.size(); i++) {
    count_times(keys.runs[i], waiting[i]);
    std::vector<unsigned>().swap(waiting[i]);
  }
  keys.runs.erase(std::remove_if(keys.runs.begin(), keys.runs.end(), [](const RecentRunKeys& r) { return r.presses == 0; }),
                  keys.runs.end());
}

}  // namespace

std::vector<StoreRecentPress> store_recent_presses(int days) {
  std::vector<StoreRecentPress> out;
  std::vector<RecentRun> runs;
  long long first_press = -1;
  if (!db_ready() || !read_recent_runs(days, runs, first_press) || first_press < 0) return out;
  // Oldest run first, as the runs came.
  std::vector<std::vector<StoreRecentPress>> by_run(runs.size());
  if (!each_recent_press(runs, first_press, [&](size_t place, const StoreRecentPress& p) { by_run[place].push_back(p); }))
    return out;
  for (const std::vector<StoreRecentPress>& run : by_run) out.insert(out.end(), run.begin(), run.end());
  return out;
}

RecentKeys store_recent_keys(int days) {
  RecentKeys keys;
  std::vector<RecentRun> runs;
  if (!db_ready() || !read_recent_runs(days, runs, keys.first_press) || keys.first_press < 0) return keys;
  keys.runs.resize(runs.size());
  for (size_t i = 0; i < runs.size(); i++) {
    keys.runs[i].run_id = runs[i].id;
    keys.runs[i].stage = runs[i].stage;
    keys.runs[i].age_days = runs[i].age_days;
  }
  std::vector<std::vector<unsigned>> times(runs.size());
  if (!each_recent_press(runs, keys.first_press,
                         [&](size_t place, const StoreRecentPress& p) { sum_press(keys, keys.runs[place], times[place], p); }))
    return RecentKeys{};
  count_all_times(keys, times);
  return keys;
}

RecentRunKeys store_run_part(const RecentKeys& keys, const RecentRunKeys& run, int skip, int take) {
  RecentKeys part;
  part.runs.resize(1);
  part.runs[0].run_id = run.run_id;
  part.runs[0].stage = run.stage;
  part.runs[0].age_days = run.age_days;
  if (!db_ready() || keys.first_press < 0) return part.runs[0];
  const std::vector<RecentRun> runs = {{run.run_id, run.age_days, run.stage}};
  std::vector<unsigned> waiting;
  int seen = 0;
  each_recent_press(
      runs, keys.first_press,
      [&](size_t, const StoreRecentPress& p) {
        if (seen++ >= skip && part.runs[0].presses < take) sum_press(part, part.runs[0], waiting, p);
      },
      RUN_PRESSES_SQL);
  count_times(part.runs[0], waiting);
  return part.runs[0];
}

RecentKeys recent_keys_of(const std::vector<StoreRecentPress>& presses) {
  RecentKeys keys;
  std::vector<std::vector<unsigned>> times;
  for (const StoreRecentPress& p : presses) {
    if (keys.runs.empty() || keys.runs.back().run_id != p.run_id || keys.runs.back().age_days != p.age_days ||
        keys.runs.back().stage != p.stage) {
      keys.runs.emplace_back();
      keys.runs.back().run_id = p.run_id;
      keys.runs.back().stage = p.stage;
      keys.runs.back().age_days = p.age_days;
      times.emplace_back();
    }
    sum_press(keys, keys.runs.back(), times.back(), p);
  }
  count_all_times(keys, times);
  return keys;
}

StorePace store_recent_pace(int days) {
  StorePace pace;
  if (!db_ready()) return pace;
  DbStatement q("SELECT COUNT(*), TOTAL(w.strikes), TOTAL(w.presses), TOTAL(w.fight_seconds)"
              " FROM runs r JOIN waves w ON w.run_id = r.id"
              " WHERE r.started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?2, ?1) AND " PLAUSIBLE_FIGHT("w."));
  q.bind(1, days_ago(days));
  q.bind(2, db_now());
  if (q.step() != DB_ROW) {
    db_give_up("reading the recent pace");
    return pace;
  }
  constexpr double MOST = 1e9;  // the sums of a lifetime's waves fit an int
  pace.waves = q.column_int(0);
  pace.presses_struck = (int)plausible_figure(q.column_double(1), MOST);
  pace.presses = (int)plausible_figure(q.column_double(2), MOST);
  pace.fight_seconds = plausible_figure(q.column_double(3), MOST);
  return pace;
}

long store_run_count() {
  if (!db_ready()) return -1;
  DbStatement q("SELECT COUNT(*) FROM runs");
  return q.step() == DB_ROW ? (long)q.column_int64(0) : -1;
}

long store_today() {
  if (!db_ready()) return -1;
  DbStatement q("SELECT " LOCAL_DAY("?1") "");
  q.bind(1, db_now());
  return q.step() == DB_ROW ? (long)q.column_int64(0) : -1;
}

std::vector<long> store_play_days() {
  std::vector<long> days;
  if (!db_ready()) return days;
  DbStatement q("SELECT DISTINCT " LOCAL_DAY("started_at") " AS day FROM runs WHERE day IS NOT NULL ORDER BY day DESC");
  DbStep rc;
  while ((rc = q.step()) == DB_ROW) days.push_back((long)q.column_int64(0));
  if (rc != DB_DONE) db_give_up("reading the days played");
  return days;
}

// The day's bounds in UTC text, so that the runs are found by their started_at alone.
double store_day_seconds(long day) {
  if (!db_ready()) return 0;
  DbStatement q("SELECT TOTAL(CASE WHEN " PLAUSIBLE_FIGHT("") " THEN fight_seconds END) FROM runs"
              " WHERE started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?1 * 86400, 'unixepoch', 'utc')"
              " AND started_at < strftime('%Y-%m-%dT%H:%M:%SZ', (?1 + 1) * 86400, 'unixepoch', 'utc')");
  q.bind(1, (long long)day);
  if (q.step() != DB_ROW) {
    db_give_up("reading the day's practice time");
    return 0;
  }
  return plausible_figure(q.column_double(0), 86400);
}

// Grouped by the local day the streak counts; the runs found by their started_at from the first day's start.
std::vector<StorePracticeDay> store_practice_days(long first_day) {
  std::vector<StorePracticeDay> days;
  if (!db_ready()) return days;
  DbStatement q("SELECT " LOCAL_DAY("started_at") " AS day, TOTAL(CASE WHEN " PLAUSIBLE_FIGHT("") " THEN fight_seconds END)"
              " FROM runs WHERE started_at >= strftime('%Y-%m-%dT%H:%M:%SZ', ?1 * 86400, 'unixepoch', 'utc')"
              " GROUP BY day HAVING day >= ?1 ORDER BY day DESC");
  q.bind(1, (long long)first_day);
  DbStep rc;
  while ((rc = q.step()) == DB_ROW)
    days.push_back({(long)q.column_int64(0), plausible_figure(q.column_double(1), 86400)});
  if (rc != DB_DONE) db_give_up("reading the days' practice time");
  return days;
}

const char* const WAVE_FIGURES_SQL =
    "WITH fought AS (SELECT " LOCAL_DAY("r.started_at") " AS day, r.started_at, w.run_id, w.wave, w.strikes,"
    "  w.presses, w.fight_seconds"
    "  FROM runs r JOIN waves w ON w.run_id = r.id"
    "  WHERE w.result IN ('won', 'defeated') AND w.presses > 0 AND w.fight_seconds >= 0.1 AND " PLAUSIBLE_FIGHT("w.") "),"
    " latest AS (SELECT DISTINCT day FROM fought ORDER BY day DESC LIMIT ?1)"
    " SELECT day, 1.0 * strikes / fight_seconds, 1.0 * strikes / presses FROM fought"
    " WHERE day >= (SELECT MIN(day) FROM latest) ORDER BY day, started_at, run_id, wave";

std::vector<StoreWaveFigures> store_wave_figures(int days) {
  std::vector<StoreWaveFigures> out;
  if (!db_ready() || days <= 0) return out;
  DbStatement q(WAVE_FIGURES_SQL);
  q.bind(1, days);
  DbStep rc;
  while ((rc = q.step()) == DB_ROW)
    out.push_back({(long)q.column_int64(0), q.column_double(1), q.column_double(2)});
  if (rc != DB_DONE) db_give_up("reading the days' figures");
  return out;
}

std::vector<std::string> store_query_plans() {
  std::vector<std::string> plans;
  if (!db_ready()) return plans;
  const char* const queries[][2] = {{"recent runs", RECENT_RUNS_SQL}, {"their presses", PRESSES_FROM_SQL}, {"one run's presses", RUN_PRESSES_SQL}, {"wave figures", WAVE_FIGURES_SQL}};
  for (const auto& query : queries) {
    DbStatement q((std::string("EXPLAIN QUERY PLAN ") + query[1]).c_str());  // our own text: nothing to bind
    std::string plan = query[0];
    while (q.step() == DB_ROW) {
      const char* detail = q.column_text(3);
      plan += std::string("\n  ") + (detail ? detail : "");
    }
    plans.push_back(plan);
  }
  return plans;
}
