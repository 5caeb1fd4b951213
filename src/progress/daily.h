// 腕試し, the daily test: five waves of the whole alphabet whose enemies and letters come from the date
// alone, the same on every machine that day, in normal mode without the strict rule. Its first attempt on
// the day itself is the day's result; every other is practice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "progress/daily_score.h"
#include "typing/typing_stats.h"

struct DailyTest {
  long day = -1;       // days from 1970-01-01
  bool counts = false; // this attempt is the day's result
  int group[5] = {};   // the enemy group of each wave
  uint64_t letters_seed = 0;  // the rings' own stream
};
struct DailyResult {
  bool ready = false;  // the test has ended (the last wave won, or a defeat)
  RunScore score;
  std::string share;   // the line to copy
  bool printed = false;
  bool copied = false;  // onto the clipboard
};

extern bool daily_on;           // the run under way is the daily test
extern DailyTest daily_test;    // that run's test
extern DailyResult daily_result;  // of the test that ended last

// "YYYY-MM-DD" as a day, false for anything else (no such date, out of 1970..9999).
bool parse_date(const std::string& text, long& day);
std::string date_text(long day);
DailyTest plan_daily(long day);
// Sets up the run's stage, waves, mode and letters (the title then spawns its first wave).
void begin_daily(const DailyTest& test);
// The test is over: its score and the line to share, from the run's counts.
void finish_daily(const TypingTally& run);
void end_daily();  // back on the title: the player's mode, strictness and the plain letters again
// The line's check code: from the line's own figures and the presses' digest, so an edited figure no
// longer matches. Not a secret: anyone can work it out again.
std::string daily_share_line(long day, const RunScore& s, uint32_t presses_digest);
bool daily_share_line_checks(const std::string& line);
// The latest days' tests: the day's result and the best attempt by score, from the profile.
struct DailyDay {
  long day = 0;
  bool has_result = false;
  RunScore result;
  RunScore best;
};
// The days from today - days + 1 to today with an attempt, newest first; empty without a profile.
std::vector<DailyDay> store_daily_days(long today, int days);
void reset_daily_state();
