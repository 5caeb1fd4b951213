// The records screen: its arithmetic (a day's median and best, the streak and its forgiven day, dates,
// confusions), its pages and keys, and what it reads from a seeded profile.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "game_support/game_harness.h"
#include "game_support/profile_seed.h"
#include "progress/profile.h"
#include "progress/records_figures.h"
#include "progress/training.h"
#include "shared/difficulty.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"
#include "shared/stages.h"
#include "title/records_pages.h"

namespace {

TEST(RecordsFigures, DayStreakForgivesOneMissedDayAWeek) {
  struct Case {
    const char* name;
    std::vector<long> played;  // days before today (0 = today)
    int streak, forgiven;
  };
  const Case cases[] = {
      {"no play", {}, 0, 0},
      {"today only", {0}, 1, 0},
      {"yesterday only: today is not over", {1}, 1, 0},
      {"three days in a row", {0, 1, 2}, 3, 0},
      {"one missed day bridged", {0, 2, 3}, 3, 1},
      {"yesterday missed, today not played yet", {2, 3}, 2, 1},
      {"two missed days in a row end it", {0, 3, 4}, 1, 0},
      {"a second gap within the week ends it", {0, 2, 4, 5}, 2, 1},
      {"gaps seven days apart are both forgiven", {0, 1, 3, 4, 5, 6, 7, 8, 10}, 9, 2},
      {"gaps six days apart: only the newer", {0, 1, 3, 4, 5, 6, 7, 9, 10}, 7, 1},
  };
  const long today = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<long> days;
    for (long ago : c.played) days.push_back(today - ago);
    int forgiven = -1;
    EXPECT_EQ(day_streak(days, today, &forgiven), c.streak);
    EXPECT_EQ(forgiven, c.forgiven);
  }
}

TEST(RecordsFigures, EachDayHasItsMedianAndBest) {
  const std::vector<StoreWaveFigures> waves = {
      {10, 1.0, 0.9}, {10, 3.0, 0.7}, {10, 2.0, 1.0},  // odd count: the middle one
      {12, 4.0, 0.8}, {12, 1.0, 0.6},                  // even: the mean of the middle two
      {13, 2.5, 0.95},
  };
  const std::vector<DayFigures> days = figures_by_day(waves);
  ASSERT_EQ(days.size(), 3u);
  struct Expect {
    long day;
    int waves;
    double speed_median, speed_best, accuracy_median, accuracy_best;
  };
  const Expect expect[] = {{10, 3, 2.0, 3.0, 0.9, 1.0}, {12, 2, 2.5, 4.0, 0.7, 0.8}, {13, 1, 2.5, 2.5, 0.95, 0.95}};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(days[i].day, expect[i].day);
    EXPECT_EQ(days[i].waves, expect[i].waves);
    EXPECT_DOUBLE_EQ(days[i].speed_median, expect[i].speed_median);
    EXPECT_DOUBLE_EQ(days[i].speed_best, expect[i].speed_best);
    EXPECT_DOUBLE_EQ(days[i].accuracy_median, expect[i].accuracy_median);
    EXPECT_DOUBLE_EQ(days[i].accuracy_best, expect[i].accuracy_best);
  }
  EXPECT_TRUE(figures_by_day({}).empty());
}

TEST(RecordsFigures, DayNumbersBecomeCalendarDates) {
  struct Case {
    long day;
    int year, month, mday;
  };
  const Case cases[] = {{0, 1970, 1, 1},     {-1, 1969, 12, 31},  {59, 1970, 3, 1},    {11016, 2000, 2, 29},
                        {19782, 2024, 2, 29}, {20532, 2026, 3, 20}, {20818, 2026, 12, 31}, {20819, 2027, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    int y = 0, m = 0, d = 0;
    day_to_date(c.day, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.mday);
  }
}

TEST(RecordsFigures, ConfusionsAreMissesOfOneLetterByAnother) {
  auto press = [](char asked, char pressed, bool struck) {
    StoreRecentPress p;
    p.asked = asked;
    p.pressed = pressed;
    p.struck = struck;
    return p;
  };
  std::vector<StoreRecentPress> presses;
  for (int i = 0; i < 3; i++) presses.push_back(press('Q', 'W', false));
  for (int i = 0; i < 2; i++) presses.push_back(press('Z', 'X', false));
  presses.push_back(press('Z', 'Z', false));  // held back on the right key: no confusion
  presses.push_back(press('A', 'A', true));
  presses.push_back(press('B', 'V', false));
  presses.push_back(press('C', '?', false));  // not a letter: left out
  int pairs[5][2], counts[5];
  ASSERT_EQ(top_confusions(recent_keys_of(presses), pairs, counts, 5), 3);
  const int expect[3][3] = {{'Q', 'W', 3}, {'Z', 'X', 2}, {'B', 'V', 1}};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(pairs[i][0], expect[i][0] - 'A');
    EXPECT_EQ(pairs[i][1], expect[i][1] - 'A');
    EXPECT_EQ(counts[i], expect[i][2]);
  }
  EXPECT_EQ(top_confusions(recent_keys_of(presses), pairs, counts, 1), 1);
}

class RecordsScreenTest : public kt::GameTest {
 protected:
  void open_records(int seeded_days, bool word_runs = false) {
    kt::use_utc_days();
    ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
    if (seeded_days) kt::seed_profile(seeded_days, 40);
    if (word_runs) kt::seed_word_runs();
    store_pin_clock(kt::SEED_TODAY);
    scene = SCENE_RECORDS;
    kt::frame();
  }
  static void press(int key) {
    kt::tap(key);
    kt::frames(2);
  }
};

TEST_F(RecordsScreenTest, LeftAndRightTurnThePagesAndEnterOrEscGoesBack) {
  for (int back : {KEY_ENTER, KEY_ESC}) {
    SCOPED_TRACE(back);
    open_records(0);
    ASSERT_TRUE(records_view.read);
    EXPECT_EQ(records_view.page, 0);
    EXPECT_FALSE(records_view.keys_read) << "the presses wait for the frame after the opening one";
    const int pages[] = {1, 2, 3, 4, 5, 0, 5, 4};
    const int keys[] = {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_LEFT};
    for (int i = 0; i < 8; i++) {
      press(keys[i]);
      EXPECT_EQ(records_view.page, pages[i]);
      EXPECT_EQ(scene, SCENE_RECORDS);
    }
    EXPECT_TRUE(records_view.keys_read);
    press(back);
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_FALSE(records_view.read) << "read afresh when opened again";
    store_close();
  }
}

// The seeded typist: ten days in a row with yesterday's neighbour missed, weak on Q, Z and X, less so
// since its training.
TEST_F(RecordsScreenTest, ASeededProfileGivesTheStreakTheChartAndTheWeakKeys) {
  open_records(30);
  press(KEY_RIGHT);
  press(KEY_RIGHT);  // the keys page
  const RecordsView& v = records_view;
  EXPECT_EQ(v.today, 20532);
  EXPECT_EQ(v.streak, 10);
  EXPECT_EQ(v.forgiven, 1);
  EXPECT_GT(v.today_seconds, 0);
  ASSERT_EQ(v.days.size(), (size_t)CHART_DAYS);
  EXPECT_EQ(v.days.back().day, v.today);
  EXPECT_LT(v.days.front().speed_median, v.days.back().speed_median) << "the typist improved";
  ASSERT_EQ(v.weakest_count, 5);
  std::string weakest;
  for (int i = 0; i < 3; i++) weakest += (char)('A' + v.weakest[i]);
  std::sort(weakest.begin(), weakest.end());
  EXPECT_EQ(weakest, "QXZ");
  // The training eight days ago: the weak keys' figures over the presses before it, and better ones over
  // as many since.
  ASSERT_TRUE(v.trained);
  ASSERT_GT(v.compared_presses, 0);
  int before_all = 0, after_all = 0;
  for (int l = 0; l < 26; l++) before_all += v.keys_before[l].presses, after_all += v.keys_after[l].presses;
  EXPECT_EQ(before_all, v.compared_presses);
  EXPECT_EQ(after_all, v.compared_presses);
  for (char c : std::string("QXZ")) {
    SCOPED_TRACE(c);
    const WeakKey &before = v.keys_before[c - 'A'], &after = v.keys_after[c - 'A'];
    EXPECT_GT(before.presses, 0);
    EXPECT_GT(after.presses, 0);
    EXPECT_LT(after.score, before.score);
  }
  ASSERT_GT(v.confusion_count, 0);
  EXPECT_EQ(v.confusions[0][0], 'Z' - 'A');
  long last = -1;
  for (int s = 0; s < RECORDS_STAGES; s++)
    for (int m = 0; m < 2; m++) last = std::max(last, v.bests[s][m].last_played_day);
  EXPECT_EQ(last, v.today);
}

// The word stages have rows of their own, under the title's names, with words per minute beside the
// speed; the letter stages leave that column blank; the daily training has its row too.
TEST_F(RecordsScreenTest, TheWordStagesShowTheirBestWordsPerMinute) {
  kt::clear_calls();
  open_records(30, true);
  std::vector<std::string> texts;
  for (const auto& t : kt::calls_of("draw_text")) texts.push_back(t.text);
  auto drawn = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
  for (const char* s : {"STAGE1", "STAGE4", "言葉・一", "言葉・二", "言葉・三", "言葉の速さ", "特訓"}) EXPECT_TRUE(drawn(s)) << s;
  EXPECT_TRUE(drawn("33.0語/分")) << "WORDS1's best normal clear";
  EXPECT_TRUE(drawn("24.0語/分")) << "WORDS1 in practice";
  EXPECT_TRUE(drawn("20.6語/分")) << "WORDS2";
  EXPECT_FALSE(drawn("36.0語/分")) << "WORDS3's clear was below 90 % accuracy";
  const RecordsView& v = records_view;
  EXPECT_EQ(v.bests[6][1].clears, 1) << "WORDS3 still counts its clear";
  EXPECT_EQ(v.bests[6][1].best_words_per_minute, -1);
  for (int s = 0; s < 4; s++) EXPECT_EQ(v.bests[s][1].best_words_per_minute, -1) << "STAGE" << s + 1;
}

// The own lists' page in either language: a long name is cut to the room the figures leave, so every
// column, keys per minute and the kana words' speed included, stays inside the panel.
TEST_F(RecordsScreenTest, TheOwnListsColumnsFitThePanelWhateverTheNames) {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  store_pin_clock(kt::SEED_TODAY);
  for (const char* name : {"いろはにほへとちりぬるをわかよたれそつねならむ", "animals"}) {
    StoreRun run;
    run.stage = STAGE_OWN_WORDS;
    run.word_list = name;
    kt::store_clear(run, 1000, 10, 100, 150);
  }
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(set_language(language));
    scene = SCENE_RECORDS;
    records_view = RecordsView{};
    records_view.page = 3;
    kt::clear_calls();
    kt::frame();
    bool cut = false, speed = false;
    for (const auto& t : kt::calls_of("draw_text")) {
      if (t.v[1] <= RECORDS_TOP) continue;  // the heading and the tabs
      EXPECT_LE(t.v[0] + text_width(t.text.c_str(), (int)t.text.size(), font_main), RECORDS_X2 - 16) << t.text;
      cut = cut || t.text.rfind("いろは", 0) == 0;
      speed = speed || t.text == (std::string(language) == "ja" ? "594打鍵/分" : "594 keys/min");
    }
    EXPECT_TRUE(cut) << "the long name, cut";
    EXPECT_TRUE(speed);
  }
}

// The scores page: a stage's clears by score, best first, whatever their accuracy; up and down choose
// the stage and mode.
TEST_F(RecordsScreenTest, TheScoresPageListsTheBestClearsAtAnyAccuracy) {
  open_records(30, true);
  press(KEY_LEFT);
  press(KEY_LEFT);  // the scores page, past the daily test's
  const RecordsView& v = records_view;
  ASSERT_TRUE(v.top_runs_read);
  EXPECT_EQ(v.scores_choice, 0) << "STAGE1 NORMAL, the first with a clear";
  ASSERT_FALSE(v.top_runs.empty());
  EXPECT_LE(v.top_runs.size(), (size_t)TOP_RUNS);
  for (size_t i = 1; i < v.top_runs.size(); i++) EXPECT_GE(v.top_runs[i - 1].score, v.top_runs[i].score);
  EXPECT_NEAR(v.top_runs[0].score, v.bests[0][1].best_score, 1e-9) << "the first row is the best";
  const TopRun& t = v.top_runs[0];
  EXPECT_NEAR(t.score, t.kpm * t.accuracy * t.accuracy * t.accuracy, 1e-6);
  // WORDS3 NORMAL, whose only clear fell below the best speed's accuracy: its score counts.
  for (int i = 0; i < 2 * 6; i++) press(KEY_DOWN);
  EXPECT_EQ(v.scores_choice, 12);
  ASSERT_EQ(v.top_runs.size(), 1u);
  EXPECT_LT(v.top_runs[0].accuracy, BEST_ACCURACY);
  EXPECT_EQ(v.bests[6][1].best_speed, -1);
  EXPECT_NEAR(v.bests[6][1].best_score, v.top_runs[0].score, 1e-9);
  press(KEY_UP);
  EXPECT_EQ(v.scores_choice, 11);
}

// The bests and the best runs are one level's, the setting's as the screen opens; L shows the next on the
// pages that have them, and the keys' line says so there only.
TEST_F(RecordsScreenTest, TheBestsAndBestRunsShownAreTheChosenLevels) {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  kt::seed_profile(30, 40);  // every run normal, as runs stored before levels are
  StoreRun run;
  run.stage = 2;
  run.difficulty = DIFFICULTY_HARD;
  kt::store_clear(run, 300, 0, 100);
  store_pin_clock(kt::SEED_TODAY);
  difficulty_setting = DIFFICULTY_HARD;
  scene = SCENE_RECORDS;
  auto footer_and_level = [] {
    std::string footer, level;
    for (const auto& c : kt::calls_of("draw_text")) {
      if (c.v[1] == 460) footer = c.text;
      if (c.text.rfind("難易度", 0) == 0) level = c.text;
    }
    return std::make_pair(footer, level);
  };
  kt::clear_calls();
  kt::frame();
  const RecordsView& v = records_view;
  EXPECT_EQ(v.level, DIFFICULTY_HARD);
  EXPECT_EQ(v.bests[1][1].clears, 1) << "STAGE2's one hard clear";
  EXPECT_DOUBLE_EQ(v.bests[1][1].best_speed, 3.0);
  EXPECT_EQ(v.bests[0][1].clears, 0) << "no hard clear of STAGE1";
  EXPECT_EQ(footer_and_level(), std::make_pair(std::string("【ページ】←→【難易度】L【書き出し】E【戻る】ENTER, ESC"),
                                              std::string("難易度 難しい")));
  press(KEY_L);
  EXPECT_EQ(v.level, DIFFICULTY_MASTER);
  EXPECT_EQ(v.bests[1][1].clears, 0);
  press(KEY_L);
  press(KEY_L);
  EXPECT_EQ(v.level, DIFFICULTY_NORMAL);
  EXPECT_GT(v.bests[0][1].clears, 0) << "the normal clears seeded";
  const int normal_clears = v.bests[1][1].clears;
  // The chart's page has no levels: L does nothing there and the keys' line leaves it out.
  press(KEY_RIGHT);
  kt::clear_calls();
  press(KEY_L);
  EXPECT_EQ(v.level, DIFFICULTY_NORMAL);
  EXPECT_EQ(footer_and_level(), std::make_pair(std::string("【ページ】←→【書き出し】E【戻る】ENTER, ESC"), std::string()));
  // The best runs: STAGE2 NORMAL's at normal, then its one at hard.
  press(KEY_LEFT);
  press(KEY_LEFT);
  press(KEY_LEFT);  // the scores page
  ASSERT_EQ(v.page, 4);
  press(KEY_DOWN);
  press(KEY_DOWN);
  ASSERT_EQ(v.scores_choice, 2);
  EXPECT_EQ((int)v.top_runs.size(), std::min(normal_clears, TOP_RUNS));
  press(KEY_L);
  ASSERT_EQ(v.top_runs.size(), 1u);
  EXPECT_DOUBLE_EQ(v.top_runs[0].kpm, 180);
  EXPECT_EQ(v.scores_choice, 2) << "the stage and mode kept";
}

TEST_F(RecordsScreenTest, WithoutAProfileEveryPageDrawsAndSaysSo) {
  scene = SCENE_RECORDS;
  for (int page = 0; page < RECORDS_PAGES; page++) {
    kt::clear_calls();
    if (page) press(KEY_RIGHT);
    else kt::frame();
    bool said = false;
    for (const auto& t : kt::calls_of("draw_text"))
      said = said || t.text == "記録はありません（プロファイルを使っていません）" || t.text == "まだ記録がありません";
    EXPECT_TRUE(said) << page;
  }
  EXPECT_EQ(records_view.streak, 0);
}

// The keys page and the training read the recent presses summed by run and letter, never held one by
// one: their figures are the ones the presses gave one at a time, to the last bit, on a history long
// enough that the presses compared before and after the training cut a run in two.
TEST_F(RecordsScreenTest, TheKeysFiguresAreThoseOfThePressesOneByOne) {
  kt::use_utc_days();
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  kt::seed_profile(30, 397);
  store_pin_clock(kt::SEED_TODAY);
  scene = SCENE_RECORDS;
  kt::frame();
  press(KEY_RIGHT);
  press(KEY_RIGHT);
  const RecordsView& v = records_view;
  struct Expected {
    const WeakKey* keys;
    char letter;
    int presses;
    double score, miss_rate, median_ms;
  };
  const Expected expected[] = {
      {v.keys, 'A', 491, 0.92846401578982773, 0.060003198656809795, 338.71009087735246},
      {v.keys, 'Q', 1129, 1.1670440621491573, 0.11006465200857175, 403.07178023089466},
      {v.keys, 'Z', 1260, 1.2356737956985648, 0.15137886767842787, 406.96247165490598},
      {v.keys_before, 'Q', 289, 1.5654451211695919, 0.21579240014604714, 556.95518340902913},
      {v.keys_before, 'Z', 437, 1.581924411636106, 0.25291561095771992, 536.17522838633693},
      {v.keys_after, 'A', 170, 0.95198297251732633, 0.075108332913553733, 365.38225709858983},
      {v.keys_after, 'Z', 472, 1.1435316732832355, 0.13950296888164573, 408.34287433840228},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.keys == v.keys ? "now " : e.keys == v.keys_before ? "before " : "after ") + e.letter);
    const WeakKey& k = e.keys[e.letter - 'A'];
    EXPECT_EQ(k.presses, e.presses);
    EXPECT_EQ(k.score, e.score);
    EXPECT_EQ(k.miss_rate, e.miss_rate);
    EXPECT_EQ(k.median_ms, e.median_ms);
  }
  EXPECT_EQ(v.compared_presses, 5955);
  std::string weakest, confusions;
  for (int i = 0; i < v.weakest_count; i++) weakest += (char)('A' + v.weakest[i]);
  EXPECT_EQ(weakest, "ZXQJM");
  for (int i = 0; i < v.confusion_count; i++)
    confusions += std::string{(char)('A' + v.confusions[i][0]), (char)('A' + v.confusions[i][1])} +
                  std::to_string(v.confusion_counts[i]) + " ";
  EXPECT_EQ(confusions, "ZA216 XZ196 QW143 NB87 CX81 ");
  const TrainingPlan plan = plan_training(store_recent_keys(STORE_RECENT_DAYS), store_recent_pace(STORE_RECENT_DAYS));
  EXPECT_EQ(plan.base_stage, 4);
  EXPECT_EQ(plan.letters_cost, 1.0888737358576308);
  EXPECT_EQ(plan.hp_scale, 1.920742962062477);
  std::string weights;
  for (int l = 0; l < 26; l++) weights += std::to_string(plan.weight[l]);
  EXPECT_EQ(weights, "11111111111111115111111818");
  store_close();
}

}  // namespace
