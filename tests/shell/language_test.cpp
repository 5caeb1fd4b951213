// The language the game starts in: --lang, the player's setting, then the system's locale, and what
// the start-up question asks in it.
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "shell/language.h"
#include "shell/shell.h"
#include "support/locale_fixture.h"

namespace {

TEST(PickLanguage, ExplicitChoicesFirstThenTheSystemsFirstLanguageTheGameHas) {
  using Codes = std::vector<std::string>;
  const struct {
    const char *command_line, *setting;
    Codes system;
    const char* picked;
  } cases[] = {
      {"", "", {}, "ja"},                   // no locale at all
      {"", "", {"ja"}, "ja"},
      {"", "", {"en"}, "en"},
      {"", "", {"fr"}, "en"},               // any other language gets English
      {"", "", {"fr", "ja", "en"}, "ja"},   // the browser's list: the first the game has
      {"", "en", {"ja"}, "en"},             // the setting over the system
      {"", "xx", {"ja"}, "ja"},             // a stored value the game no longer has is passed over
      {"ja", "en", {"en"}, "ja"},           // --lang over everything
      {"en", "", {"ja"}, "en"},
  };
  for (const auto& c : cases) {
    std::string system;
    for (const std::string& s : c.system) system += s + " ";
    EXPECT_EQ(pick_language(c.command_line, c.setting, c.system), c.picked)
        << "--lang " << c.command_line << ", setting " << c.setting << ", system " << system;
  }
}

class ProgramLanguage : public kt::LocaleFixture {};

TEST_F(ProgramLanguage, LangShowsItsLanguageAndTheCommandLineWins) {
  const struct {
    const char* lang;
    const char* option;
    const char* language;
    const char* fight;  // the pre-battle menu's first item as the run shows it
  } cases[] = {
      {"en_US.UTF-8", nullptr, "en", "FIGHT"}, {"ja_JP.UTF-8", nullptr, "ja", "戦闘開始"},
      {"de_DE.UTF-8", nullptr, "en", "FIGHT"}, {"C", nullptr, "ja", "戦闘開始"},
      {"en_US.UTF-8", "ja", "ja", "戦闘開始"},  {"ja_JP.UTF-8", "en", "en", "FIGHT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("LANG=") + c.lang + " --lang " + (c.option ? c.option : "-"));
    set_locale(nullptr, nullptr, c.lang);
    std::vector<std::string> args = {"--headless", "--frames", "2"};
    if (c.option) args.insert(args.end(), {"--lang", c.option});
    const kt::ProgramRun run = kt::run_program(args);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(std::string(current_language()), c.language);
    EXPECT_EQ(std::string(tr("戦闘開始")), c.fight);
  }
}

TEST_F(ProgramLanguage, LangTakesOnlyTheGamesLanguages) {
  for (const char* bad : {"xx", "EN", "en_US", ""}) {
    const kt::ProgramRun run = kt::run_program({"--headless", "--frames", "2", "--lang", bad});
    EXPECT_EQ(run.code, 2) << bad;
    EXPECT_NE(run.err.find("--lang is one of ja, en"), std::string::npos) << run.err;
  }
}

TEST(StartQuestionLanguage, AsksInThePlayersLanguage) {
  for (const auto& [language, question] : {std::pair{"ja", "フルスクリーンモードで起動しますか？"},
                                           std::pair{"en", "Start in full screen?"}}) {
    ASSERT_TRUE(kt::start_platform(1));
    ASSERT_TRUE(set_language(language));
    kt::clear_calls();
    choose_screen_mode(RunOptions{});
    const auto asked = kt::calls_of("ask_fullscreen");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, question);
    platform_end();
  }
}

}  // namespace
