// The program started under the locales players' desktops have. fontconfig names a font in the
// desktop's language first, and a comma decimal mark would change what printf and strtod make of
// numbers: a short replay must start and give the same output, state and pictures under each.
#include <gtest/gtest.h>

#include <locale.h>
#include <sys/wait.h>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/harness.h"

namespace {

struct GameRun {
  int status = -1;     // the program's exit status, -1 when it did not exit
  std::string output;  // stdout and stderr
};

// Runs the program with only the locale variables given (the others cleared, as on a plain desktop).
GameRun run_game(const std::string& locale_vars, const std::string& options) {
  const std::string command =
      "env -u LC_ALL -u LC_CTYPE -u LC_NUMERIC -u LC_MESSAGES -u LANG -u LANGUAGE -u FC_LANG " + locale_vars +
      " '" KT_GAME_PROGRAM "' " + options + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool locale_generated(const char* name) {
  locale_t l = newlocale(LC_ALL_MASK, name, (locale_t)0);
  if (l) freelocale(l);
  return l != (locale_t)0;
}

// Normal stage 1: the title and the pre-battle menu (threat percentages, the key hint) in its
// pictures; the summary and the state dump carry the run's decimals. The language is fixed: which one
// the locale chooses is the language test's.
std::string replay_options(const std::string& dir) {
  return "--headless --lang ja --seed 1 --keys '" + std::string(KT_SOURCE_DIR) +
         "/tests/scripts/stage1_normal.keys' --autoplay 0.3 --frames 101 --screenshot-at 1,100 "
         "--screenshot-dir '" +
         dir + "' --dump-state '" + dir + "/state.json'";
}
const char* const replay_files[] = {"frame1.png", "frame100.png", "state.json"};

TEST(Locale, AShortReplayIsTheSameUnderEveryDesktopLocale) {
  const char* const locales[] = {"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
  for (const char* l : locales)
    ASSERT_TRUE(locale_generated(l)) << l
                                     << " is not generated: tools/scripts/install_deps.sh check generates it";

  const std::string plain_dir = kt::make_temp_dir();
  const GameRun plain = run_game("LANG=C", replay_options(plain_dir));
  ASSERT_EQ(plain.status, 0) << plain.output;
  ASSERT_NE(plain.output.find("player_hp=100.00 "), std::string::npos) << plain.output;

  // A Japanese desktop sets LANG; LC_ALL and LC_CTYPE reach fontconfig the same way.
  const char* const settings[] = {"LANG=ja_JP.UTF-8", "LC_ALL=ja_JP.UTF-8", "LC_CTYPE=ja_JP.UTF-8",
                                  "LANG=de_DE.UTF-8", "LANG=fr_FR.UTF-8"};
  for (const char* setting : settings) {
    SCOPED_TRACE(setting);
    const std::string dir = kt::make_temp_dir();
    const GameRun run = run_game(setting, replay_options(dir));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, plain.output);
    for (const char* file : replay_files) {
      const std::string expected = file_bytes(plain_dir + "/" + file);
      ASSERT_FALSE(expected.empty()) << file;
      EXPECT_TRUE(file_bytes(dir + "/" + file) == expected) << file << " differs from the C locale's";
    }
  }
}

TEST(Locale, AMissingFontStillSaysWhichPackageToInstall) {
  // fontconfig with no font folders at all: whatever the locale, there is no IPAGothic to find.
  const std::string dir = kt::make_temp_dir();
  kt::write_file(dir + "/fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + dir +
                                          "/cache</cachedir></fontconfig>\n");
  for (const char* setting : {"LANG=C", "LANG=ja_JP.UTF-8"}) {
    SCOPED_TRACE(setting);
    const GameRun run =
        run_game("FONTCONFIG_FILE='" + dir + "/fonts.conf' " + setting, "--headless --frames 2");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(
                  "No Japanese font (IPAGothic) found; install the Debian package fonts-ipafont-gothic"),
              std::string::npos)
        << run.output;
  }
}

}  // namespace
