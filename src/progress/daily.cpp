// The daily test's plan from its date, its run's set-up and end, and the line to share.
#include "progress/daily.h"

#include <cstdio>

#include "combatants/wave.h"
#include "progress/records_figures.h"
#include "shared/day_stream.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "typing/rings.h"

bool daily_on = false;
DailyTest daily_test;
DailyResult daily_result;

namespace {

struct SavedChoices {
  int normal_mode = -1;  // -1: nothing saved
  bool strict = false;
};
SavedChoices saved;

// Howard Hinnant's civil calendar: days from 1970-01-01 (records_figures.h has the way back).
long days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = (int)(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

uint32_t fnv1a(const std::string& text, uint32_t h = 2166136261u) {
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The line up to its check code, the part the code is taken over.
std::string share_body(long day, const RunScore& s) {
  char text[160];
  std::snprintf(text, sizeof text, "kentouki daily %s | score %d | rank %s | %.0f kpm | %.1f%%", date_text(day).c_str(),
                s.score, s.rank, s.keys_per_minute, s.accuracy * 100);
  return text;
}

std::string check_code(const std::string& body, uint32_t digest) {
  char text[24];
  std::snprintf(text, sizeof text, "%04x", (unsigned)(digest & 0xFFFF));
  const std::string presses = text;
  std::snprintf(text, sizeof text, "%s-%04x", presses.c_str(), (unsigned)(fnv1a(body + "#" + presses) & 0xFFFF));
  return text;
}

}  // namespace

bool parse_date(const std::string& text, long& day) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
  if (y < 1970 || m < 1 || m > 12 || d < 1) return false;
  const int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > month_days[m - 1] + (m == 2 && leap)) return false;
  day = days_from_civil(y, m, d);
  return true;
}

std::string date_text(long day) {
  int y = 0, m = 0, d = 0;
  day_to_date(day, y, m, d);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

DailyTest plan_daily(long day) {
  DailyTest t;
  t.day = day;
  DayStream stream;
  stream.state = 0x6B656E746F756B69ull ^ ((uint64_t)day * 0xD1B54A32D192ED03ull);
  // Each wave is the same wave of one of the four stages' normal waves, drawn anew: a mix of rows' enemies
  // growing as a stage's do. The bosses stay out: the fourth wave's enemies are the fifth's too.
  for (int w = 0; w < 5; w++) t.group[w] = 5 * stream.upto(3) + (w < 4 ? w : 3);
  t.letters_seed = stream.next();
  return t;
}

void begin_daily(const DailyTest& test) {
  daily_on = true;
  daily_test = test;
  daily_result = DailyResult{};
  if (saved.normal_mode < 0) saved = SavedChoices{normal_mode, strict_rule};
  normal_mode = 1;
  strict_rule = false;
  waves_won = 0;
  stage = 4;  // the whole alphabet's letter stage, whatever the player's keyboard rows
  group_index = test.group[0];
  int all[26], weight[26];
  for (int l = 0; l < 26; l++) all[l] = l, weight[l] = 1;
  set_letter_pool(all, 26, weight);
  set_letter_stream(test.letters_seed);
  wave_hp_scale = wave_interval_scale = 1;
}

void finish_daily(const TypingTally& run) {
  if (!daily_on || daily_result.ready) return;
  daily_result.ready = true;
  daily_result.score = daily_score(run.presses, run.presses - run.misses, run.fight_frames / 60.0);
  // The presses by letter, the misses by letter asked and the fight's frames: what the typing was.
  std::string typed = std::to_string(run.fight_frames);
  for (int l = 0; l < 26; l++) {
    char item[32];
    std::snprintf(item, sizeof item, " %d/%d", run.letter_presses[l], run.letter_misses[l]);
    typed += item;
  }
  daily_result.share = daily_share_line(daily_test.day, daily_result.score, fnv1a(typed));
}

void end_daily() {
  if (saved.normal_mode >= 0) {
    normal_mode = saved.normal_mode;
    strict_rule = saved.strict;
  }
  saved = SavedChoices{};
  daily_on = false;
  clear_letter_pool();
  clear_letter_stream();
}

std::string daily_share_line(long day, const RunScore& s, uint32_t presses_digest) {
  const std::string body = share_body(day, s);
  return body + " | " + check_code(body, presses_digest);
}

bool daily_share_line_checks(const std::string& line) {
  const size_t bar = line.rfind(" | ");
  if (bar == std::string::npos || line.size() != bar + 3 + 9) return false;
  const std::string body = line.substr(0, bar);
  const std::string code = line.substr(bar + 3);
  if (code[4] != '-') return false;
  const std::string presses = code.substr(0, 4);
  char text[8];
  std::snprintf(text, sizeof text, "%04x", (unsigned)(fnv1a(body + "#" + presses) & 0xFFFF));
  return code.substr(5) == text;
}

void reset_daily_state() {
  daily_on = false;
  daily_test = DailyTest{};
  daily_result = DailyResult{};
  saved = SavedChoices{};
}
