// Personal bests from the cleared runs, and the title's stars.
#include "progress/bests.h"

#include <algorithm>

#include "progress/profile.h"
#include "progress/profile_sql.h"
#include "progress/settings_copy.h"
#include "shared/settings.h"
#include "shared/stages.h"

// Reads the stored runs for a stage's best figures, its top runs, the own word lists played lately
// and whether a stage was cleared. While the database isn't ready, the queries give empty or
// default results. store_cleared asks store_best unless the profile comes from a copy, and
// refresh_stage_marks calls it to fill the shared stage_cleared table.
StoreBest store_best(int stage, int normal_mode, const std::string& word_list, int level) {
  StoreBest best;
  if (!db_ready()) return best;
  // CASE without ELSE gives NULL, which the aggregates skip, so one pass serves different subsets.
  // A clear with 95 strikes in 100 presses counts for everything; with 80 it still counts for
  // clears, fastest time and score, but not speed. The last day also covers runs that weren't
  // cleared.
  DbStatement q("SELECT COUNT(CASE WHEN cleared THEN 1 END),"
                " MAX(CASE WHEN accurate THEN strikes / fight_seconds END),"
                " MIN(CASE WHEN cleared THEN fight_seconds END), " LOCAL_DAY("MAX(started_at)") ","
                " MAX(CASE WHEN accurate AND words > 0 THEN words * 60.0 / fight_seconds END),"
                " MAX(CASE WHEN cleared THEN score END) FROM"
                " (SELECT cleared, cleared AND presses > 0 AND strikes >= ?3 * presses AS accurate, strikes, words,"
                "  fight_seconds, started_at, score FROM"
                "  (SELECT result = 'cleared' AND fight_seconds >= 1 AS cleared, presses, strikes, words, fight_seconds,"
                "   started_at, score FROM runs WHERE stage = ?1 AND normal_mode = ?2 AND word_list = ?4"
                "   AND (?5 < 0 OR difficulty = ?5) AND " PLAUSIBLE_FIGHT("") "))");
  q.bind(1, stage);
  q.bind(2, normal_mode);
  q.bind(3, BEST_ACCURACY);
  q.bind(4, word_list);
  q.bind(5, level);
  // An aggregate without GROUP BY yields a row even when no run matches, so anything else is a
  // failed read.
  if (q.step() != DB_ROW) {
    db_give_up("reading the personal bests");
    return best;
  }
  best.clears = q.column_int(0);
  // NULL means no run qualified, and the -1 default stays.
  if (!q.is_null(1)) best.best_speed = q.column_double(1);
  if (!q.is_null(2)) best.fastest_clear = q.column_double(2);
  if (!q.is_null(3)) best.last_played_day = std::max(-1L, (long)q.column_int64(3));
  if (!q.is_null(4)) best.best_words_per_minute = q.column_double(4);
  if (!q.is_null(5)) best.best_score = q.column_double(5);
  return best;
}

std::vector<std::string> store_word_lists_played(int limit) {
  std::vector<std::string> names;
  if (!db_ready()) return names;
  // The inner query picks the latest lists, the outer one sorts them by name: with limit 2 and C,
  // A, B played latest first, the result is A, C.
  DbStatement q("SELECT word_list FROM (SELECT word_list, MAX(started_at) AS last FROM runs"
                " WHERE stage = ?1 AND word_list <> '' GROUP BY word_list ORDER BY last DESC LIMIT ?2) ORDER BY word_list");
  q.bind(1, STAGE_OWN_WORDS);
  q.bind(2, limit);
  while (q.step() == DB_ROW)
    if (const char* name = q.column_text(0)) names.push_back(name);
  return names;
}

std::vector<TopRun> store_top_runs(int stage, int normal_mode, int level) {
  std::vector<TopRun> out;
  if (!db_ready()) return out;
  // The 1.0 keeps the share from being an integer division, where 19 of 20 would give 0.
  DbStatement q("SELECT " LOCAL_DAY("started_at") ", score, strikes * 60.0 / fight_seconds, strikes * 1.0 / presses,"
                " misses FROM runs WHERE stage = ?1 AND normal_mode = ?2 AND result = 'cleared' AND fight_seconds >= 1"
                " AND presses > 0 AND difficulty = ?4 AND " PLAUSIBLE_FIGHT("") " ORDER BY score DESC, id LIMIT ?3");
  q.bind(1, stage);
  q.bind(2, normal_mode);
  q.bind(3, TOP_RUNS);
  q.bind(4, level);
  int step;
  while ((step = q.step()) == DB_ROW) {
    TopRun r;
    r.day = (long)q.column_int64(0);
    r.score = q.column_double(1);
    r.kpm = q.column_double(2);
    r.accuracy = q.column_double(3);
    r.misses = q.column_int(4);
    out.push_back(r);
  }
  // Rows read before a failure are still returned.
  if (step != DB_DONE) db_give_up("reading the best runs");
  return out;
}

bool store_cleared(int stage, int normal_mode) {
  if (db_from_copy()) {
    // A row absent from the copy counts as not cleared.
    const std::string* kept = db_copy_row(settings_copy_cleared(stage, normal_mode));
    return kept && *kept == "1";
  }
  return store_best(stage, normal_mode, "", LEVEL_ANY).clears > 0;
}

void refresh_stage_marks() {
  // The own-words stage stays unmarked, and the && chain skips the lookup for it.
  for (int mode = 0; mode < 2; mode++)
    for (int s = STAGE_LETTERS_FIRST; s < STAGE_AFTER_LAST; s++)
      stage_cleared[mode][s] = (is_letter_stage(s) || is_word_stage(s)) && s != STAGE_OWN_WORDS && store_cleared(s, mode);
}
