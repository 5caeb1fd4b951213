// The language the game starts in: --lang, the player's setting, then the system's locale, and what
// the start-up question asks in it.
#include <algorithm>
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "shared/language.h"
#include "shared/play_options.h"
#include "shell/shell.h"
#include "support/locale_fixture.h"
#include "title/start_question.h"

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
  using Args = std::vector<std::string>;
  const struct {
    const char* lang;
    Args options;
    const char* language;
    const char* fight;  // the pre-battle menu's first item as the run shows it
  } cases[] = {
      {"en_US.UTF-8", {}, "en", "FIGHT"},
      {"ja_JP.UTF-8", {}, "ja", "戦闘開始"},
      {"de_DE.UTF-8", {}, "en", "FIGHT"},
      {"C", {}, "ja", "戦闘開始"},
      {"en_US.UTF-8", {"--lang", "ja"}, "ja", "戦闘開始"},
      {"ja_JP.UTF-8", {"--lang", "en"}, "en", "FIGHT"},
      // The classic game follows no locale; an explicit --lang still counts.
      {"en_US.UTF-8", {"--classic"}, "ja", "戦闘開始"},
      {"ja_JP.UTF-8", {"--classic", "--lang", "en"}, "en", "FIGHT"},
  };
  for (const auto& c : cases) {
    Args args = {"--headless", "--frames", "2"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::string shown = std::string("LANG=") + c.lang;
    for (const std::string& a : c.options) shown += " " + a;
    SCOPED_TRACE(shown);
    set_locale(nullptr, nullptr, c.lang);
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

// The question in the game's window, every button too, in the player's language and in glyphs the game's
// font has; the classic game's box asks in it as well.
TEST(StartQuestionLanguage, AsksInThePlayersLanguage) {
  const struct {
    const char* language;
    std::vector<std::string> texts;  // the question first
  } cases[] = {{"ja", {"フルスクリーンモードで起動しますか？", "はい", "いいえ", "はい（もう聞かない）", "いいえ（もう聞かない）"}},
               {"en", {"Start in full screen?", "Yes", "No", "Yes, don't ask again", "No, don't ask again"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(kt::start_game());
    ASSERT_TRUE(set_language(c.language));
    begin_start_question(true);
    kt::clear_calls();
    kt::frame();
    std::vector<std::string> drawn;
    for (const PlatformCall& call : kt::calls_of("draw_text")) drawn.push_back(call.text);
    for (const std::string& text : c.texts)
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << text;
    for (const std::string& text : drawn) EXPECT_EQ(platform_missing_glyphs(text), "") << text;
    kt::stop_game();

    classic_screens = true;
    ASSERT_TRUE(kt::start_platform(1));
    kt::enter(KT_RUN_DIR);  // where the catalogues are
    ASSERT_TRUE(set_language(c.language));
    kt::clear_calls();
    choose_screen_mode(RunOptions{});
    const auto asked = kt::calls_of("ask_fullscreen");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, c.texts[0]);
    kt::stop_platform();
    classic_screens = false;
  }
}

}  // namespace
