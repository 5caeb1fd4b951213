// The daily test and the ghost through the whole program: the same test whatever the seed, the day's
// result taken once, the line to share on stdout, a ghost that follows a recorded best frame by frame, and
// the news of a best against its own level's.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game_support/game_harness.h"
#include "platform/key_codes.h"
#include "progress/daily.h"
#include "progress/ghost.h"
#include "progress/profile.h"
#include "progress/run_record.h"
#include "shared/difficulty.h"
#include "shared/run_state.h"
#include "shell/autoplay.h"
#include "support/sql_text.h"
#include "title/title.h"
#include "typing/typing_stats.h"

namespace {

class DailyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kt::make_temp_dir();
    profile = dir + "/profile.sqlite3";
    setenv("XDG_DATA_HOME", (dir + "/data_home").c_str(), 1);  // never the player's own profile
  }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }
  std::string run(std::vector<std::string> args) {
    const kt::ProgramRun r = kt::run_program(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  }
  std::string dump(std::vector<std::string> args) {
    const std::string path = dir + "/state.json";
    std::remove(path.c_str());
    args.insert(args.end(), {"--dump-state", path});
    run(args);
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir, profile;
};

// The part of a dump from `key` to the end of its value (an array or object closed at its own level).
std::string field(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return "";
  size_t i = at + key.size() + 3;
  int depth = 0;
  for (size_t j = i; j < json.size(); j++) {
    if (json[j] == '[' || json[j] == '{') depth++;
    if (json[j] == ']' || json[j] == '}') depth--;
    if (depth < 0 || (depth == 0 && json[j] == ',')) return json.substr(i, j - i);
  }
  return json.substr(i);
}

TEST_F(DailyRun, TheDayAloneChoosesTheEnemiesAndLetters) {
  const std::vector<std::string> day = {"--headless", "--no-draw", "--stage", "daily", "--date", "2027-02-01",
                                        "--frames", "600"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = day;
    a.insert(a.end(), extra.begin(), extra.end());
    return dump(a);
  };
  const std::string first = with({"--seed", "1"});
  ASSERT_EQ(field(first, "daily_date"), "\"2027-02-01\"");
  EXPECT_NE(field(first, "slots").find("\"ring_state\":1"), std::string::npos) << "the rings are set up";
  // Neither the seed, the layout, the strict rule nor the ring style changes the test.
  for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
           {"--seed", "4242"}, {"--seed", "7", "--layout", "qwerty"}, {"--seed", "9", "--strict"}}) {
    const std::string other = with(extra);
    EXPECT_EQ(field(other, "slots"), field(first, "slots")) << extra[1];
    EXPECT_EQ(field(other, "group_index"), field(first, "group_index"));
    EXPECT_EQ(field(other, "normal_mode"), "1");
  }
  std::vector<std::string> next = day;
  next[5] = "2027-02-02";
  next.insert(next.end(), {"--seed", "1"});
  EXPECT_NE(field(dump(next), "slots"), field(first, "slots")) << "another day, another test";
}

// The same keys on different seeds strike the same letters: the rings refill from the day's stream.
TEST_F(DailyRun, TheSameTypingMeetsTheSameLettersOnAnySeed) {
  auto rings_at = [&](const char* seed, const char* frames) {
    return field(dump({"--headless", "--no-draw", "--stage", "daily", "--date", "2027-03-09", "--seed", seed,
                       "--autoplay", "3", "--frames", frames}),
                 "slots");
  };
  for (const char* frames : {"900", "2400"}) EXPECT_EQ(rings_at("1", frames), rings_at("2", frames)) << frames;
}

TEST_F(DailyRun, TodaysFirstAttemptIsTheResultAndTheRestPractice) {
  const std::vector<std::string> today = {"--headless", "--no-draw", "--stage", "daily", "--autoplay", "4",
                                          "--frames",   "9000",      "--profile", profile};
  const kt::ProgramRun first = kt::run_program(today);
  ASSERT_EQ(first.code, 0) << first.err;
  // The line to share comes first on stdout, and checks.
  const std::string line = first.out.substr(0, first.out.find('\n'));
  EXPECT_EQ(line.rfind("kentouki daily ", 0), 0u) << first.out;
  EXPECT_TRUE(daily_share_line_checks(line)) << line;
  run(today);
  std::vector<std::string> other = today;
  other.insert(other.end(), {"--date", "2027-02-01"});
  run(other);
  long day = 0;
  ASSERT_TRUE(parse_date(line.substr(15, 10), day));
  EXPECT_EQ(sql_text(profile, "SELECT d.day, d.counted, r.stage, r.normal_mode, r.strict FROM daily_runs d"
                              " JOIN runs r ON r.id = d.run_id ORDER BY r.id"),
            std::to_string(day) + "|1|9|1|0\n" + std::to_string(day) + "|0|9|1|0\n20850|0|9|1|0\n");
}

// A best cleared at four keys a second, then a slower typist: at every fight frame the ghost has beaten
// as many enemies, in the same wave, as the best had at that fight time as it was played.
TEST_F(DailyRun, TheGhostIsWhereTheBestRunWasAtTheSameFightTime) {
  long day = 0;
  ASSERT_TRUE(parse_date("2027-02-01", day));
  auto play = [&](unsigned seed, const char* typist, auto each_fight_frame) {
    ASSERT_TRUE(kt::start_game(seed));
    ASSERT_TRUE(store_open(profile));
    ASSERT_TRUE(autoplay_configure(typist));
    start_daily(day);
    for (int f = 0; f < 12000 && scene == SCENE_BATTLE; f++) {
      kt::frame();
      if (scene == SCENE_BATTLE && battle_phase == PHASE_FIGHT) each_fight_frame();
    }
    store_close();
    kt::stop_game();
  };
  std::map<long, std::pair<int, int>> best;  // fight frame: enemies beaten, wave
  play(1, "4", [&] { best[run_tally.fight_frames] = {run_enemies_beaten(), waves_won + 1}; });
  ASSERT_EQ(sql_text(profile, "SELECT result FROM runs"), "cleared\n");
  ASSERT_GT(best.size(), 1000u);
  const int total = best.rbegin()->second.first;
  int compared = 0, ahead_of_us = 0;
  play(2, "2.5", [&] {
    ASSERT_TRUE(ghost.on);
    EXPECT_EQ(ghost.run_id, 1);
    const auto at = best.find(run_tally.fight_frames);
    if (at == best.end()) {
      EXPECT_EQ(ghost.beaten, total) << "past the best's end";
      return;
    }
    EXPECT_EQ(ghost.beaten, at->second.first) << run_tally.fight_frames;
    EXPECT_EQ(ghost.wave, at->second.second) << run_tally.fight_frames;
    compared++;
    ahead_of_us += ghost.beaten > run_enemies_beaten();
  });
  EXPECT_GT(compared, 1000);
  EXPECT_GT(ahead_of_us, compared / 2) << "the faster best stays ahead of the slower typist";
}

// The news after a clear compares it with the bests of its own level: the first clear at hard is one
// whatever normal's bests, and a slower clear at normal beats none of normal's.
TEST_F(DailyRun, TheBestNewsComparesAClearWithItsOwnLevelsBests) {
  auto clear = [&](int level, const char* typist) {
    ASSERT_TRUE(kt::start_game(1));
    ASSERT_TRUE(store_open(profile));
    ASSERT_TRUE(autoplay_configure(typist));
    difficulty_setting = level;
    start_stage(1);
    for (int f = 0; f < 12000 && scene == SCENE_BATTLE; f++) kt::frame();
    EXPECT_EQ(waves_won, 5);
    store_close();
    kt::stop_game();
  };
  clear(DIFFICULTY_NORMAL, "4");
  EXPECT_TRUE(best_news.first_clear);
  const double normal_speed = best_news.speed;
  clear(DIFFICULTY_HARD, "3");
  EXPECT_TRUE(best_news.first_clear) << "no clear at hard before";
  EXPECT_EQ(best_news.previous_speed, -1);
  clear(DIFFICULTY_NORMAL, "3");
  EXPECT_FALSE(best_news.first_clear);
  EXPECT_NEAR(best_news.previous_speed, normal_speed, 1e-3) << "normal's best, not hard's";
  EXPECT_FALSE(best_news.faster || best_news.quicker || best_news.higher);
  EXPECT_EQ(sql_text(profile, "SELECT difficulty FROM runs WHERE result = 'cleared' ORDER BY id"), "1\n2\n1\n");
}

// A defeat ends the test at once with its result, no second try; C copies the line shown.
TEST_F(DailyRun, ADefeatEndsTheTestAndCCopiesTheLine) {
  ASSERT_TRUE(kt::start_game(3));
  ASSERT_TRUE(autoplay_configure("1"));
  start_daily(-1);
  for (int f = 0; f < 20000 && battle_phase != PHASE_DEFEAT; f++) kt::frame();
  ASSERT_EQ(battle_phase, PHASE_DEFEAT) << "a typist at one key a second falls";
  kt::frames(2);
  ASSERT_TRUE(daily_result.ready);
  EXPECT_TRUE(daily_share_line_checks(daily_result.share)) << daily_result.share;
  EXPECT_TRUE(kt::calls_of("copy_text").empty());
  kt::tap(KEY_C);
  kt::frames(2);
  ASSERT_EQ(kt::calls_of("copy_text").size(), 1u);
  EXPECT_EQ(kt::calls_of("copy_text")[0].text, daily_result.share);
  kt::tap(KEY_SPACE);
  kt::frames(2);
  EXPECT_EQ(scene, SCENE_TITLE) << "no もう一度";
  kt::stop_game();
}

TEST_F(DailyRun, AStageRunAfterAStoredBestShowsItsGhost) {
  const std::vector<std::string> stage1 = {"--headless", "--no-draw", "--stage", "1", "--autoplay", "3",
                                           "--profile", profile};
  std::vector<std::string> a = stage1;
  a.insert(a.end(), {"--frames", "9000"});
  EXPECT_EQ(field(dump(a), "ghost"), "null") << "no best yet";
  ASSERT_EQ(sql_text(profile, "SELECT result FROM runs"), "cleared\n");
  a = stage1;
  a.insert(a.end(), {"--frames", "1500", "--seed", "5"});
  const std::string g = field(dump(a), "ghost");
  EXPECT_EQ(g.rfind("{\"run_id\":1,\"beaten\":", 0), 0u) << g;
  EXPECT_NE(g.find("\"lead_ms\":"), std::string::npos) << g;
  // Nor has a run at another level, whose run is stored with its own.
  a = stage1;
  a.insert(a.end(), {"--frames", "1500", "--difficulty", "hard"});
  EXPECT_EQ(field(dump(a), "ghost"), "null");
  EXPECT_EQ(sql_text(profile, "SELECT difficulty FROM runs ORDER BY id"), "1\n1\n2\n");
  // A practice run has no best of its own mode to follow.
  a = stage1;
  a.insert(a.end(), {"--frames", "1500"});
  sql_text(profile, "INSERT INTO settings(name, value) VALUES('mode', 'practice')", true);
  EXPECT_EQ(field(dump(a), "ghost"), "null");
}

}  // namespace
