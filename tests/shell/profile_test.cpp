// The profile through the command line: what a headless run with --profile stores, the menu toggles
// and settings kept across starts, the command line winning without writing, and runs that store nothing.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "support/sql_text.h"

namespace {

std::string sql(const std::string& path, const std::string& query) { return sql_text(path, query); }

long field(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? -1 : std::atol(text.c_str() + at + key.size());
}

std::string script(const char* name) { return std::string(KT_SOURCE_DIR) + "/tests/scripts/" + name; }

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kt::make_temp_dir();
    profile = dir + "/profile.sqlite3";
    // The player's own profile would be here: no test may write it.
    setenv("XDG_DATA_HOME", (dir + "/data_home").c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }
  kt::ProgramRun run(std::vector<std::string> args) {
    kt::ProgramRun r = kt::run_program(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r;
  }
  std::string dir, profile;
};

// The word stages: a fast typist with no slips, typing a random accepted spelling of each whole word, clears
// each with no miss; the runs are stored under their own stage numbers with their words, and every press
// names the kana it was meant for (a slow one with slips leaves misses with their kana too).
TEST_F(ProfileTest, WordStagesAreClearedByAFastTypistAndStoreWordsAndKana) {
  const struct {
    const char* stage;
    int number;
  } cases[] = {{"words1", 6}, {"words2", 7}, {"words3", 8}};
  for (const auto& c : cases) {
    const kt::ProgramRun r = run({"--headless", "--no-draw", "--seed", "5", "--stage", c.stage, "--autoplay",
                                  "5:1.0:human:whole", "--frames", "40000", "--profile", profile});
    EXPECT_NE(r.out.find(" waves_won=5 "), std::string::npos) << c.stage << ": " << r.out;
    EXPECT_EQ(field(r.out, " misses="), 0) << c.stage;
    EXPECT_EQ(sql(profile, "SELECT result, words > 0 FROM runs WHERE stage = " + std::to_string(c.number)),
              "cleared|1\n")
        << c.stage;
  }
  EXPECT_EQ(sql(profile, "SELECT COUNT(*) FROM presses WHERE kana = ''"), "0\n");
  EXPECT_EQ(sql(profile, "SELECT SUM(words) FROM waves"), sql(profile, "SELECT SUM(words) FROM runs"));
  run({"--headless", "--no-draw", "--seed", "5", "--stage", "words1", "--autoplay", "2:0.7:human", "--frames",
       "6000", "--profile", profile});
  EXPECT_EQ(sql(profile, "SELECT COUNT(*) > 0, SUM(kana = '') FROM presses WHERE struck = 0 AND asked <> ''"),
            "1|0\n");
}

// Two stage runs: every press a row, every miss with a ready target charged to a letter, the totals
// those of the run's summary. The second start remembers PRACTICE, so the script's switch makes it NORMAL.
TEST_F(ProfileTest, HeadlessRunsWithAProfileStoreRunsWavesAndEveryPress) {
  long presses = 0, misses = 0;
  for (unsigned seed : {1u, 2u}) {
    const kt::ProgramRun r = run({"--headless", "--no-draw", "--seed", std::to_string(seed), "--keys",
                                  script("stage1_practice.keys"), "--autoplay", "2:0.8", "--frames", "9000",
                                  "--profile", profile});
    ASSERT_NE(r.out.find(" waves_won=5 "), std::string::npos) << r.out;
    presses += field(r.out, " presses=");
    misses += field(r.out, " misses=");
  }
  EXPECT_EQ(sql(profile, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(sql(profile, "SELECT result, stage, normal_mode, waves_won FROM runs ORDER BY id"),
            "cleared|1|0|5\ncleared|1|1|5\n");
  EXPECT_EQ(sql(profile, "SELECT COUNT(*), SUM(result = 'won') FROM waves"), "10|10\n");
  EXPECT_EQ(sql(profile, "SELECT COUNT(*), SUM(struck = 0) FROM presses"),
            std::to_string(presses) + "|" + std::to_string(misses) + "\n");
  EXPECT_EQ(sql(profile, "SELECT SUM(presses), SUM(misses), SUM(strikes + misses = presses) FROM runs"),
            std::to_string(presses) + "|" + std::to_string(misses) + "|2\n");
  EXPECT_EQ(sql(profile, "SELECT COUNT(*) FROM waves w WHERE presses <>"
                         " (SELECT COUNT(*) FROM presses p WHERE p.run_id = w.run_id AND p.wave = w.wave)"),
            "0\n");
  // A practice fight always has a target ready, so every miss names the letter asked, from the home row.
  EXPECT_EQ(sql(profile, "SELECT COUNT(*) FROM presses WHERE run_id = 1 AND struck = 0 AND asked = ''"), "0\n");
  EXPECT_EQ(sql(profile, "SELECT COUNT(*) FROM presses WHERE asked <> '' AND instr('ASDFGHJKL', asked) = 0"), "0\n");
  EXPECT_EQ(sql(profile, "SELECT COUNT(*) FROM presses WHERE struck = 1 AND asked <> pressed"), "0\n");
}

// PRACTICE and RING OFF chosen on the title come back at the next start; a setting given on the
// command line wins for its run and is not written back.
TEST_F(ProfileTest, MenuTogglesAndSettingsLastAndTheCommandLineWinsWithoutWriting) {
  const std::string keys = dir + "/toggle.keys";
  // Across to the right column's head and down one to PRACTICE, switch it; down one to RING, switch it.
  kt::write_file(keys,
                 "2 +RIGHT\n4 -RIGHT\n6 +S\n8 -S\n"
                 "26 +SPACE\n28 -SPACE\n30 +S\n32 -S\n34 +SPACE\n36 -SPACE\n");
  std::string out = run({"--headless", "--frames", "40", "--keys", keys, "--profile", profile}).out;
  EXPECT_NE(out.find(" normal_mode=0 ring_mode=0 "), std::string::npos) << out;
  out = run({"--headless", "--frames", "2", "--profile", profile}).out;
  EXPECT_NE(out.find(" normal_mode=0 ring_mode=0 "), std::string::npos) << "a second start: " << out;
  EXPECT_EQ(sql(profile, "SELECT name, value FROM settings ORDER BY name"), "mode|practice\nring|off\n");

  ASSERT_EQ(sql(profile, "SELECT 1"), "1\n");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "INSERT INTO settings VALUES('volume', '30'), ('layout', 'bogus')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  run({"--headless", "--frames", "2", "--profile", profile, "--volume", "80"});
  EXPECT_EQ(sql(profile, "SELECT value FROM settings WHERE name = 'volume'"), "30\n") << "--volume not written";
  EXPECT_EQ(sql(profile, "SELECT value FROM settings WHERE name = 'layout'"), "bogus\n") << "left as found";
}

// The level chosen on the pre-battle menu is the next start's, and its runs are stored at it; --difficulty
// wins for its run without being written.
TEST_F(ProfileTest, TheLevelChosenBeforeAFightLastsAndItsRunsKeepIt) {
  const std::string keys = dir + "/level.keys";
  // Past the intro, down twice to the level, one step right: normal to hard.
  kt::write_file(keys, "20 +S\n22 -S\n24 +S\n26 -S\n28 +RIGHT\n30 -RIGHT\n");
  run({"--headless", "--stage", "1", "--frames", "40", "--keys", keys, "--profile", profile});
  EXPECT_EQ(sql(profile, "SELECT value FROM settings WHERE name = 'difficulty'"), "hard\n");
  run({"--headless", "--no-draw", "--stage", "1", "--autoplay", "3", "--frames", "900", "--profile", profile});
  run({"--headless", "--no-draw", "--stage", "1", "--autoplay", "3", "--frames", "900", "--profile", profile,
       "--difficulty", "easy"});
  EXPECT_EQ(sql(profile, "SELECT difficulty FROM runs ORDER BY id"), "2\n0\n");
  EXPECT_EQ(sql(profile, "SELECT value FROM settings WHERE name = 'difficulty'"), "hard\n") << "--difficulty not written";
}

// Runs by a program, --classic and --no-profile store nothing and make no file.
TEST_F(ProfileTest, RunsThatStoreNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--frames", "3"},
      {"--headless", "--frames", "3", "--classic", "--profile", profile},
      {"--headless", "--frames", "3", "--no-profile"},
  };
  for (const auto& args : cases) {
    run(args);
    EXPECT_FALSE(std::filesystem::exists(profile));
    EXPECT_FALSE(std::filesystem::exists(dir + "/data_home"));
  }
  const kt::ProgramRun both = kt::run_program({"--profile", profile, "--no-profile"});
  EXPECT_EQ(both.code, 2);
}

// A garbage profile: the run goes on (exit 0), one message names the file, the garbage is kept aside.
TEST_F(ProfileTest, AGarbageProfileIsKeptAsideAndTheRunGoesOn) {
  kt::write_file(profile, std::string(3000, 'G'));
  const kt::ProgramRun r = run({"--headless", "--frames", "3", "--profile", profile});
  size_t mentions = 0;
  for (size_t at = r.err.find(profile); at != std::string::npos; at = r.err.find(profile, at + 1)) mentions++;
  EXPECT_GE(mentions, 1u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  int broken = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    broken += e.path().filename().string().rfind("profile.sqlite3.broken-", 0) == 0;
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(sql(profile, "PRAGMA user_version"), "8\n");
}

}  // namespace

namespace {

// A run left by ESC in a fight, or by the program ending in one: the waves won stay, the wave in
// progress is stored as left with its presses, and so is the run.
TEST_F(ProfileTest, ARunLeftInAFightKeepsItsWavesAndEndsAsLeft) {
  std::ifstream in(script("stage1_practice.keys"));
  const std::string keys((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  kt::write_file(dir + "/esc.keys", keys + "1800 +ESC\n1802 -ESC\n");
  struct Case {
    const char* what;
    std::vector<std::string> how;
  };
  const Case cases[] = {{"ESC", {"--keys", dir + "/esc.keys", "--frames", "2400"}},
                        {"the program ends", {"--keys", script("stage1_practice.keys"), "--frames", "1801"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(profile);
    std::vector<std::string> args = {"--headless", "--no-draw", "--seed", "1", "--autoplay", "4", "--profile", profile};
    args.insert(args.end(), c.how.begin(), c.how.end());
    const kt::ProgramRun r = run(args);
    const long won = field(r.out, " waves_won=");
    ASSERT_GT(won, 0) << r.out;
    ASSERT_LT(won, 5) << r.out;
    EXPECT_EQ(sql(profile, "SELECT result, waves_won FROM runs"), "left|" + std::to_string(won) + "\n");
    EXPECT_EQ(sql(profile, "SELECT COUNT(*), SUM(result = 'won'), MAX(wave) FROM waves"),
              std::to_string(won + 1) + "|" + std::to_string(won) + "|" + std::to_string(won + 1) + "\n");
    EXPECT_EQ(sql(profile, "SELECT result FROM waves ORDER BY wave DESC LIMIT 1"), "left\n");
    EXPECT_EQ(sql(profile, "SELECT SUM(presses) FROM runs"), sql(profile, "SELECT COUNT(*) FROM presses"));
  }
}

}  // namespace
