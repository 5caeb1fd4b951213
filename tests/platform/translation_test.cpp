// The player's language: .mo files read safely in either byte order, tr() through the loaded
// catalogue, the language codes of locales and browser tags, and the desktop's locale variables.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "support/harness.h"
#include "support/locale_fixture.h"

namespace {

// Builds .mo catalogues in memory and feeds them, whole or damaged, to the parser, then checks the
// language functions that sit on top of it. mo_file lays out the bytes and put_word overwrites one
// word of a finished file, so each refusal case differs from a good file in one known place. The
// later tests go from locale strings to language codes, from environment variables to a language
// list, and last through set_language and tr. Those last tests share process-wide state, the
// working folder and the current language, which the Language fixture resets around each test.
struct Entry {
  std::string id, text;
};

// A .mo file as msgfmt lays it out: header, id table, translation table, then the strings.
std::string mo_file(const std::vector<Entry>& entries, bool big_endian = false) {
  std::string out;
  auto word = [&](uint32_t w) {
    // The cast keeps the low byte of each shift. 0x950412de becomes de 12 04 95 in little-endian
    // order and 95 04 12 de in big-endian order.
    for (int i = 0; i < 4; i++) out += (char)(big_endian ? w >> (24 - 8 * i) : w >> (8 * i));
  };
  const uint32_t n = entries.size();
  // The header is seven words, 28 bytes, and each table row is a length and an offset, 8 bytes.
  // With two entries the ids' table starts at 28, the translations' at 44 and the strings at 60.
  const uint32_t ids = 28, texts = ids + 8 * n;
  uint32_t at = texts + 8 * n;
  std::string strings;
  std::vector<uint32_t> table;
  // All ids go first, then all translations, so one run of rows fills both tables in turn. Entries
  // keep the order given and are not sorted by id.
  for (int pass = 0; pass < 2; pass++)
    for (const Entry& e : entries) {
      const std::string& s = pass == 0 ? e.id : e.text;
      // The length leaves out the closing NUL but counts a NUL inside the string, which separates
      // plural forms: 字 and 字たち together give 3 + 1 + 9 = 13 bytes.
      table.push_back(s.size());
      table.push_back(at + strings.size());
      strings += s + '\0';
    }
  // The two words after the table offsets describe an empty hash table: size 0, placed where the
  // strings begin.
  for (uint32_t w : {0x950412deu, 0u, n, ids, texts, 0u, at}) word(w);
  for (uint32_t w : table) word(w);
  return out + strings;
}

const Entry utf8_header{"", "Content-Type: text/plain; charset=UTF-8\n"};

// Writes little-endian only, so it suits files made with mo_file's default order. The four bytes
// from at must already exist, as the string is not grown.
void put_word(std::string& mo, size_t at, uint32_t w) {
  for (int i = 0; i < 4; i++) mo[at + i] = (char)(w >> (8 * i));
}

TEST(Catalogue, ReadsEitherByteOrderAndKeepsOnlyWhatFormatsSafely) {
  const std::vector<Entry> entries = {
      utf8_header,
      {"戦いに勝利した！", "Victory!"},
      {"速さ %.1f打/秒   正確さ %.0f%%", "Speed %.1f keys/s   Accuracy %.0f %%"},
      {"脅威:%.2f%%", "Threat: %s"},      // another conversion: would read a double as a string
      {"サウンド オフ", "Sound off %d"},  // a conversion where the game passes nothing
      {"中段", ""},                       // untranslated
      // Plural forms: the first counts; one that is empty has nothing to look up.
      {std::string("字") + '\0' + "字たち", std::string("letter") + '\0' + "letters"},
      {std::string(1, '\0') + "字", "ghost"},
  };
  for (bool big_endian : {false, true}) {
    SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
    Catalogue c;
    std::string why, dropped;
    ASSERT_TRUE(parse_catalogue(mo_file(entries, big_endian), c, why, dropped)) << why;
    const std::map<std::string, std::string, std::less<>> expected = {
        {"戦いに勝利した！", "Victory!"},
        {"速さ %.1f打/秒   正確さ %.0f%%", "Speed %.1f keys/s   Accuracy %.0f %%"},
        {"字", "letter"},
    };
    // The whole map is compared, so a header, an untranslated entry or an unsafe format that
    // slipped in would fail here. Only the two format mismatches are reported as dropped, in file
    // order.
    EXPECT_EQ(c.texts, expected);
    EXPECT_EQ(dropped, "脅威:%.2f%%, サウンド オフ");
  }
}

TEST(Catalogue, RefusesWhatIsNotOneWholeUtf8Catalogue) {
  const std::string good = mo_file({utf8_header, {"戦闘開始", "FIGHT"}});
  auto with_word = [&](size_t at, uint32_t w) {
    std::string mo = good;
    put_word(mo, at, w);
    return mo;
  };
  std::string unterminated = good;
  unterminated.back() = 'x';  // the last translation runs off the end without its NUL
  // Offsets refer to the two-entry layout: 40 holds the second id's offset and 52 the second
  // translation's length. The count 0x10000000 times 16 table bytes per entry is 2^32, which wraps
  // to 0 in 32 bits, so a size check done in that width would let it through.
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "too short"},
      {"another file", std::string(64, 'x'), "not a compiled"},
      {"revision 2", with_word(4, 2u << 16), "unknown revision"},
      {"a count past the file", with_word(8, 0x10000000), "more entries"},
      {"an id past the end", with_word(28 + 8 + 4, 0xFFFFFF00), "outside the file"},
      {"a length past the end", with_word(28 + 8 * 2 + 8, 0x7FFFFFFF), "outside the file"},
      {"an unterminated string", unterminated, "outside the file"},
      {"Latin-1", mo_file({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"戦闘開始", "FIGHT"}}),
       "iso-8859-1, not UTF-8"},
  };
  for (const auto& c : cases) {
    Catalogue out;
    std::string why, dropped;
    EXPECT_FALSE(parse_catalogue(c.bytes, out, why, dropped)) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    EXPECT_TRUE(out.texts.empty()) << c.what;
  }
}

TEST(Catalogue, PrintfConversionsComparesWhatTheArgumentsMustBe) {
  // Width, precision and plain text may differ, but the number, order and type of arguments may
  // not. A * takes an extra int, and a lone % at the end does not count as plain text.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"%.2f%%", "%f %%", true},         {"%d", "%5d", true},      {"%c %.2f秒", "%c %.2f s", true},
      {"%d", "%ld", false},              {"%d", "%s", false},      {"%c %f", "%f %c", false},
      {"%*d", "%d", false},              {"%d", "%1$d", false},    {"100%", "100", false},
      {"no conversion", "100 %%", true}, {"plain", "%n", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printf_conversions(c.a) == printf_conversions(c.b), c.same) << c.a << " / " << c.b;
}

TEST(LanguageCode, ComesFromLocaleNamesAndBrowserTags) {
  // The code is the part before the first separator, in lower case, and is accepted at two or
  // three letters. Anything else, including C and POSIX, gives an empty string.
  const struct {
    const char* tag;
    const char* code;
  } cases[] = {
      {"ja_JP.UTF-8", "ja"}, {"en_US.UTF-8", "en"}, {"en-GB", "en"}, {"de_DE@euro", "de"}, {"FR", "fr"},
      {"fil", "fil"},        {"C", ""},             {"C.UTF-8", ""}, {"POSIX", ""},       {"", ""},
      {"x1", ""},            {"english", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(language_code(c.tag), c.code) << c.tag;
}

using LocaleEnvironment = kt::LocaleFixture;

TEST_F(LocaleEnvironment, TheFirstVariableSetDecidesAndCMeansNone) {
  using Codes = std::vector<std::string>;
  // Columns run from strongest to weakest. C in the first one ends the search with no language
  // instead of falling through to en_US in the last.
  const struct {
    const char *lc_all, *lc_messages, *lang;
    Codes codes;
  } cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", {"ja"}},
      {nullptr, nullptr, "en_US.UTF-8", {"en"}},
      {nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", {"de"}},
      {"fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", {"fr"}},
      {"", "", "en_GB.UTF-8", {"en"}},  // set but empty counts as unset
      {"C", nullptr, "en_US.UTF-8", {}},
      {nullptr, nullptr, "C.UTF-8", {}},
      {nullptr, nullptr, "POSIX", {}},
      {nullptr, nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    set_locale(c.lc_all, c.lc_messages, c.lang);
    EXPECT_EQ(device_languages(), c.codes)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// set_language in a folder of our own, the platform configured afresh around each test.
class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    start_dir = std::filesystem::current_path();
    kt::configure_headless_platform(1);
  }
  void TearDown() override {
    // A test may end inside a temporary folder it has deleted, where the next SetUp could not read
    // the current path.
    std::filesystem::current_path(start_dir);
    kt::configure_headless_platform(1);
  }
  std::filesystem::path start_dir;
};

TEST_F(Language, TheBuildsCatalogueTranslatesAndItsTextsStayValid) {
  ASSERT_EQ(std::string(current_language()), "ja") << "platform_configure starts in Japanese";
  EXPECT_EQ(std::string(tr("戦闘開始")), "戦闘開始");
  ASSERT_TRUE(set_language("en")) << "run from the run folder, whose locale/ the build fills";
  const char* fight = tr("戦闘開始");
  EXPECT_EQ(std::string(fight), "FIGHT");
  EXPECT_EQ(std::string(tr("not in the catalogue")), "not in the catalogue");
  EXPECT_EQ(tr(nullptr), nullptr);
  ASSERT_TRUE(set_language("ja"));
  EXPECT_EQ(std::string(tr("戦闘開始")), "戦闘開始");
  ASSERT_TRUE(set_language("en"));
  // Compares addresses, not text: a caller may hold a pointer from tr across language changes.
  EXPECT_EQ(tr("戦闘開始"), fight) << "read once, kept for the run";
  EXPECT_FALSE(set_language("xx"));
  EXPECT_FALSE(set_language(nullptr));
  EXPECT_EQ(std::string(current_language()), "en");
}

TEST_F(Language, AMissingOrBrokenCatalogueKeepsTheLanguageAndSaysWhy) {
  const std::string broken = kt::make_temp_dir();
  kt::write_file(broken + "/locale/en/LC_MESSAGES/kentouki.mo", "not a catalogue");
  const std::string bare = kt::make_temp_dir();
  // Both folders must give the same result. A catalogue kept from an earlier test must not survive
  // SetUp, or set_language would succeed here without reading a file.
  for (const std::string& dir : {broken, bare}) {
    kt::enter(dir);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(set_language("en")) << dir;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no texts for language en"), std::string::npos) << said;
    EXPECT_EQ(std::string(current_language()), "ja");
    EXPECT_EQ(std::string(tr("戦闘開始")), "戦闘開始");
  }
  std::filesystem::remove_all(broken);
  std::filesystem::remove_all(bare);
}

}  // namespace
