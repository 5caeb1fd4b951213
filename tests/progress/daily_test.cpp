// The daily test without a game: its dates, its plan from the day alone, the score, and the line to share.
#include <string>

#include "progress/daily.h"
#include "typing/typing_fixture.h"

namespace {

TEST(Daily, DatesReadOnlyAsRealDaysAndBack) {
  struct Case {
    const char* text;
    bool ok;
  };
  // 2000 is a leap year and 2100 is not, so the century rule is tested both ways. "+027-02-01" has
  // the right length but a sign where a digit belongs, and 1969-12-31 falls before day 0.
  const Case cases[] = {{"1970-01-01", true},  {"2027-02-01", true},  {"2028-02-29", true},   {"2027-02-29", false},
                        {"2100-02-29", false}, {"2000-02-29", true},  {"2027-13-01", false},  {"2027-00-10", false},
                        {"2027-04-31", false}, {"1969-12-31", false}, {"2027-2-1", false},    {"2027-02-01x", false},
                        {" 2027-02-01", false}, {"2027/02/01", false}, {"", false},           {"+027-02-01", false}};
  for (const Case& c : cases) {
    long day = -7;
    EXPECT_EQ(parse_date(c.text, day), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(date_text(day), c.text);
    }
  }
  long day = 0;
  ASSERT_TRUE(parse_date("1970-01-02", day));
  EXPECT_EQ(day, 1);
  ASSERT_TRUE(parse_date("2027-02-01", day));
  // Days count from 1970-01-01 as day 0: 57 years of 365 days, 14 leap days and the 31 of January
  // make 20805 + 14 + 31 = 20850.
  EXPECT_EQ(day, 20850);
}

TEST(Daily, APlanComesFromItsDayAlone) {
  long a = 0, b = 0;
  ASSERT_TRUE(parse_date("2027-02-01", a));
  ASSERT_TRUE(parse_date("2027-02-02", b));
  const DailyTest first = plan_daily(a), again = plan_daily(a), next = plan_daily(b);
  EXPECT_EQ(first.letters_seed, again.letters_seed);
  for (int w = 0; w < 5; w++) EXPECT_EQ(first.group[w], again.group[w]);
  EXPECT_NE(first.letters_seed, next.letters_seed);
  // Over a year every wave meets each of the four stages' enemies, never a boss.
  int seen[5][4] = {};
  for (long d = a; d < a + 365; d++) {
    const DailyTest t = plan_daily(d);
    for (int w = 0; w < 5; w++) {
      ASSERT_GE(t.group[w], 0);
      ASSERT_LT(t.group[w], 20);
      // A group is stage * 5 + place, so 17 is place 2 of stage 3. The fifth wave (w = 4) takes
      // place 3 again, which keeps place 4, the boss, out of every plan.
      EXPECT_EQ(t.group[w] % 5, w < 4 ? w : 3);
      seen[w][t.group[w] / 5]++;
    }
  }
  // An even spread would give each stage about 91 of the 365 days; the bound of 40 leaves room for
  // chance but catches a stage that is rarely drawn.
  for (auto& wave : seen)
    for (int n : wave) EXPECT_GT(n, 40);
}

TEST(Daily, ScoreIsStrikingKeysPerMinuteTimesAccuracyCubed) {
  struct Case {
    int presses, struck;
    double seconds;
    int score;
    const char* rank;
  };
  // 270 struck of 300 in a minute is 270 * 0.9^3 = 196.83, rounded to 197; 5 of 10 is 5 * 0.125 =
  // 0.625, rounded to 1. No presses or no time scores 0 instead of dividing by zero.
  const Case cases[] = {
      {300, 300, 60, 300, "SS"}, {300, 270, 60, 197, "A"}, {100, 100, 60, 100, "B"},
      {90, 90, 90, 60, "C"},     {10, 5, 60, 1, "E"},      {500, 500, 60, 500, "SSS"},
      {0, 0, 60, 0, "E"},       {10, 10, 0, 0, "E"},
  };
  for (const Case& c : cases) {
    const RunScore s = daily_score(c.presses, c.struck, c.seconds);
    EXPECT_EQ(s.score, c.score) << c.presses << "/" << c.struck;
    EXPECT_STREQ(s.rank, c.rank) << c.presses << "/" << c.struck;
  }
}

TEST(Daily, TheShareLinesCheckCodeCatchesAnEditedFigure) {
  long day = 0;
  ASSERT_TRUE(parse_date("2027-02-01", day));
  const RunScore s = daily_score(240, 230, 60);
  const std::string line = daily_share_line(day, s, 0x1234abcd);
  // 230 * (230/240)^3 is about 202.4, hence 202. The abcd is the low 16 bits of the seed; only the
  // start is compared, so the check code after the dash is left open.
  EXPECT_EQ(line.rfind("kentouki daily 2027-02-01 | score 202 | rank A | 230 kpm | 95.8% | abcd-", 0), 0u) << line;
  EXPECT_TRUE(daily_share_line_checks(line)) << line;
  // Another day's presses give another code.
  EXPECT_NE(line, daily_share_line(day, s, 0x1234abce));
  struct Edit {
    const char* from;
    const char* to;
  };
  const Edit edits[] = {{"score 202", "score 203"}, {"score 202", "score 902"}, {"rank A", "rank S"},
                        {"230 kpm", "330 kpm"},     {"95.8%", "99.8%"},         {"2027-02-01", "2027-02-02"}};
  for (const Edit& e : edits) {
    std::string edited = line;
    // Each "from" text must occur in the line above, or find gives npos and replace throws.
    edited.replace(edited.find(e.from), std::string(e.from).size(), e.to);
    EXPECT_FALSE(daily_share_line_checks(edited)) << edited;
  }
  for (const std::string& broken : {std::string(""), line.substr(0, line.size() - 1), line + " ", std::string("| abcd-0000")})
    EXPECT_FALSE(daily_share_line_checks(broken)) << broken;
}

}  // namespace
