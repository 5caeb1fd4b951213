// Difficulty levels through the command line: normal is the game without the option, byte for byte;
// every other level plays another game and says so; the training, the daily test and the classic game
// keep normal; the masher wins nothing on hard or master.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "support/sql_text.h"

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string script(const char* name) { return std::string(KT_SOURCE_DIR) + "/tests/scripts/" + name; }

struct Played {
  std::string summary, dump;
};

// One headless run of these options at the level (none: no --difficulty), with its state dump.
Played play(std::vector<std::string> args, const char* level) {
  const std::string dump = kt::make_temp_dir() + "/state.json";
  args.insert(args.end(), {"--headless", "--no-draw", "--frames", "12000", "--dump-state", dump});
  if (level) args.insert(args.end(), {"--difficulty", level});
  const kt::ProgramRun r = kt::run_program(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return {r.out, read_all(dump)};
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(DifficultyRun, NormalIsTheGameWithoutTheOptionAndEveryOtherLevelDiffers) {
  const std::string list = kt::make_temp_dir() + "/mine.txt";
  std::ofstream(list, std::ios::binary) << "いぬ\nねこ 猫\nしんかんせん\nきつね\nあめふり\nおにぎり\n";
  const std::vector<std::vector<std::string>> runs = {
      {"--stage", "1", "--autoplay", "2.5:0.9:human"},
      {"--stage", "4", "--autoplay", "3:0.9:human"},
      {"--stage", "words1", "--autoplay", "3:0.9:human:whole"},
      {"--stage", "words3", "--autoplay", "3:0.9:human:whole"},
      {"--stage", "own", "--words", list, "--autoplay", "3:0.9:human:whole"},
      {"--keys", script("stage1_normal.keys"), "--autoplay", "2"},  // the title walked by a key script
  };
  for (const std::vector<std::string>& run : runs)
    for (const char* seed : {"1", "5"}) {
      std::vector<std::string> args = run;
      args.insert(args.end(), {"--seed", seed});
      SCOPED_TRACE(run[1] + " seed " + seed);
      const Played none = play(args, nullptr), normal = play(args, "normal");
      EXPECT_EQ(normal.summary, none.summary);
      EXPECT_EQ(normal.dump, none.dump);
      EXPECT_TRUE(ends_with(none.summary, " difficulty=normal\n")) << none.summary;
      EXPECT_NE(none.dump.find("\"difficulty\":\"normal\""), std::string::npos);
      for (const char* level : {"easy", "hard", "master"}) {
        const Played other = play(args, level);
        EXPECT_NE(other.dump, normal.dump) << level;
        EXPECT_TRUE(ends_with(other.summary, std::string(" difficulty=") + level + "\n")) << other.summary;
        EXPECT_NE(other.summary.substr(0, other.summary.find(" difficulty=")),
                  normal.summary.substr(0, normal.summary.find(" difficulty=")))
            << level << ": the same game";
      }
    }
}

TEST(DifficultyRun, TheClassicGameHasNoLevel) {
  const std::vector<std::string> args = {"--classic", "--seed", "2", "--keys", script("stage1_normal.keys"),
                                         "--autoplay", "1.5"};
  const Played none = play(args, nullptr), master = play(args, "master");
  EXPECT_EQ(master.summary, none.summary);
  EXPECT_EQ(master.dump, none.dump);
  EXPECT_EQ(none.summary.find("difficulty"), std::string::npos) << none.summary;
  EXPECT_EQ(none.dump.find("difficulty"), std::string::npos);
}

// The profile keeps the level a run played, and the strict rule as it held; the training and the daily
// test play normal whatever the level chosen.
TEST(DifficultyRun, TheRunStoredKeepsTheLevelPlayed) {
  const struct {
    const char* stage;
    const char* level;
    const char* stored;  // stage|difficulty|strict
  } cases[] = {{"2", "master", "2|3|1"},       {"2", "easy", "2|0|0"}, {"words2", "hard", "7|2|1"},
               {"training", "master", "5|1|0"}, {"daily", "hard", "9|1|0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " " + c.level);
    const std::string profile = kt::make_temp_dir() + "/profile.sqlite3";
    const kt::ProgramRun r = kt::run_program({"--headless", "--no-draw", "--seed", "4", "--stage", c.stage,
                                              "--difficulty", c.level, "--autoplay", "3:0.95:human:whole",
                                              "--frames", "1500", "--profile", profile});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(sql_text(profile, "SELECT DISTINCT stage, difficulty, strict FROM runs"), std::string(c.stored) + "\n");
    const bool normal = std::string(c.stored).find("|1|") != std::string::npos;
    EXPECT_TRUE(ends_with(r.out, std::string(" difficulty=") + (normal ? "normal" : c.level) + "\n")) << r.out;
  }
}

// Pressing every key of the row at once wins on easy and normal; on hard and master a key that strikes
// nothing spoils the ones pressed with it, with the strict setting off, in a letter stage and a word stage.
TEST(DifficultyRun, TheMasherWinsNothingOnHardOrMaster) {
  for (const char* stage : {"1", "words1"})
    for (const char* level : {"easy", "normal", "hard", "master"}) {
      SCOPED_TRACE(std::string(stage) + " " + level);
      const kt::ProgramRun r = kt::run_program({"--headless", "--no-draw", "--seed", "1", "--stage", stage,
                                                "--difficulty", level, "--autoplay", "7.5:1:mash", "--frames",
                                                "15000"});
      ASSERT_EQ(r.code, 0) << r.err;
      const bool holds = std::string(level) == "hard" || std::string(level) == "master";
      EXPECT_NE(r.out.find(holds ? " battle_phase=5 " : " waves_won=5 "), std::string::npos) << r.out;
    }
}

}  // namespace
