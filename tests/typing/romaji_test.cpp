// Romaji: every spelling the input methods accept is taken, wrong ones are refused, and the spelling
// shown follows the player.
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "typing/romaji.h"

namespace {

constexpr int ALL = -1;

struct Typed {
  const char* word;
  const char* letters;
  int accepted;  // letters taken before the first refused one (ALL: every one)
  bool done;     // the word is finished after them
};

// Types until a letter is refused; returns how many were taken.
int type_letters(RomajiWord& w, const std::string& letters) {
  for (size_t i = 0; i < letters.size(); i++)
    if (!romaji_type(w, letters[i])) return (int)i;
  return (int)letters.size();
}

const Typed typed_cases[] = {
    // Vowels and the plain rows, with each of their other spellings.
    {"あいうえお", "aiueo", ALL, true},
    {"い", "yi", ALL, true},
    {"う", "wu", ALL, true},
    {"う", "whu", ALL, true},
    {"かきくけこ", "kakikukeko", ALL, true},
    {"かくこ", "cacuco", ALL, true},
    {"く", "qu", ALL, true},
    {"さしすせそ", "sashisuseso", ALL, true},
    {"し", "si", ALL, true},
    {"し", "ci", ALL, true},
    {"せ", "ce", ALL, true},
    {"たちつてと", "tachitsuteto", ALL, true},
    {"ち", "ti", ALL, true},
    {"つ", "tu", ALL, true},
    {"なにぬねの", "naninuneno", ALL, true},
    {"はひふへほ", "hahifuheho", ALL, true},
    {"ふ", "hu", ALL, true},
    {"まみむめも", "mamimumemo", ALL, true},
    {"やゆよ", "yayuyo", ALL, true},
    {"らりるれろ", "rarirurero", ALL, true},
    {"わをゐゑ", "wawowyiwye", ALL, true},
    {"がぎぐげご", "gagigugego", ALL, true},
    {"ざじずぜぞ", "zajizuzezo", ALL, true},
    {"じ", "zi", ALL, true},
    {"だぢづでど", "dadidudedo", ALL, true},
    {"ばびぶべぼ", "babibubebo", ALL, true},
    {"ぱぴぷぺぽ", "papipupepo", ALL, true},
    {"ゔ", "vu", ALL, true},
    // Small kana on their own, with x or l.
    {"ぁぃぅぇぉ", "xaxixuxexo", ALL, true},
    {"ぁぃぅぇぉ", "lalilulelo", ALL, true},
    {"ゃゅょゎ", "xyaxyuxyoxwa", ALL, true},
    {"ゃゅょゎ", "lyalyulyolwa", ALL, true},
    {"っ", "xtu", ALL, true},
    {"っ", "ltu", ALL, true},
    {"っ", "xtsu", ALL, true},
    {"っ", "ltsu", ALL, true},
    // Kana with small ゃゅょ, whole or as the kana and its small one.
    {"きゃきゅきょ", "kyakyukyo", ALL, true},
    {"きゃ", "kixya", ALL, true},
    {"ぎゃぎゅぎょ", "gyagyugyo", ALL, true},
    {"しゃしゅしょ", "shashusho", ALL, true},
    {"しゃしゅしょ", "syasyusyo", ALL, true},
    {"しゃ", "sixya", ALL, true},
    {"しゃ", "silya", ALL, true},
    {"しゃ", "shixya", ALL, true},
    {"しぇ", "she", ALL, true},
    {"じゃじゅじょ", "jajujo", ALL, true},
    {"じゃじゅじょ", "zyazyuzyo", ALL, true},
    {"じゃじゅじょ", "jyajyujyo", ALL, true},
    {"じぇ", "je", ALL, true},
    {"ちゃちゅちょ", "chachucho", ALL, true},
    {"ちゃちゅちょ", "tyatyutyo", ALL, true},
    {"ちゃちゅちょ", "cyacyucyo", ALL, true},
    {"ちゃ", "tixya", ALL, true},
    {"ちゃ", "chilya", ALL, true},
    {"ちぇ", "che", ALL, true},
    {"ぢゃぢゅぢょ", "dyadyudyo", ALL, true},
    {"にゃにゅにょ", "nyanyunyo", ALL, true},
    {"ひゃひゅひょ", "hyahyuhyo", ALL, true},
    {"びゃびゅびょ", "byabyubyo", ALL, true},
    {"ぴゃぴゅぴょ", "pyapyupyo", ALL, true},
    {"みゃみゅみょ", "myamyumyo", ALL, true},
    {"りゃりゅりょ", "ryaryuryo", ALL, true},
    // Sounds written with small vowels.
    {"ふぁふぃふぇふぉ", "fafifefo", ALL, true},
    {"ふぁ", "fuxa", ALL, true},
    {"ふぁ", "huxa", ALL, true},
    {"ゔぁゔぃゔぇゔぉ", "vavivevo", ALL, true},
    {"てぃでぃ", "thidhi", ALL, true},
    {"てぃ", "texi", ALL, true},
    {"でゅ", "dhu", ALL, true},
    {"とぅどぅ", "twudwu", ALL, true},
    {"つぁ", "tsa", ALL, true},
    {"くぁ", "qa", ALL, true},
    {"くぁ", "kwa", ALL, true},
    {"ぐぁ", "gwa", ALL, true},
    {"すぃ", "swi", ALL, true},
    {"うぃうぇうぉ", "wiwewho", ALL, true},
    {"いぇ", "ye", ALL, true},
    // ん: nn, xn, n', and a lone n before a consonant other than n and y (never at the end).
    {"かんじ", "kanji", ALL, true},
    {"かんじ", "kannji", ALL, true},
    {"かんじ", "kaxnji", ALL, true},
    {"かんじ", "kan'ji", ALL, true},
    {"ほん", "honn", ALL, true},
    {"ほん", "hoxn", ALL, true},
    {"ほん", "honxn", 3, false},
    {"ほん", "hon'", ALL, true},
    {"ほん", "hon", ALL, false},
    {"かんい", "kanni", ALL, true},
    {"かんい", "kan'i", ALL, true},
    {"かんい", "kani", 3, false},
    {"こんや", "konnya", ALL, true},
    {"こんや", "konya", 3, false},
    {"しんよう", "shinnyou", ALL, true},
    {"しんよう", "sixnyou", ALL, true},
    {"しんよう", "sinxyou", 3, false},
    {"しんよう", "shinyou", 4, false},
    {"おんな", "onnna", ALL, true},
    {"おんな", "onna", 3, false},
    {"ぜんいん", "zenninn", ALL, true},
    {"ぜんいん", "zeninn", 3, false},
    {"ぜんいん", "zennin", ALL, false},
    {"んう", "nwu", ALL, true},
    {"ほんっか", "honkka", ALL, true},
    {"んん", "nxn", ALL, true},
    // っ: the next kana's first consonant doubled (never n), or typed alone.
    {"きっぷ", "kippu", ALL, true},
    {"きっぷ", "kixtupu", ALL, true},
    {"きっぷ", "kiltsupu", ALL, true},
    {"きっぷ", "kipu", 3, false},
    {"きっふ", "kihhu", ALL, true},
    {"きっふ", "kiffu", ALL, true},
    {"まっちゃ", "maccha", ALL, true},
    {"まっちゃ", "mattya", ALL, true},
    {"まっちゃ", "mattixya", ALL, true},
    {"まっちゃ", "maccya", ALL, true},
    {"まっちゃ", "matcha", 3, false},
    {"あっさり", "assari", ALL, true},
    {"さっき", "sakki", ALL, true},
    {"みっつ", "mittsu", ALL, true},
    {"みっつ", "mittu", ALL, true},
    {"やっぱり", "yappari", ALL, true},
    {"あっい", "axtui", ALL, true},
    {"あっい", "aii", 1, false},
    {"あっな", "anna", 1, false},
    {"がっっき", "gakkki", ALL, true},
    {"ざっし", "zasshi", ALL, true},
    {"ざっし", "zassi", ALL, true},
    {"ざっし", "zacci", ALL, true},
    // Katakana reads as hiragana; capitals as small letters.
    {"カタナ", "katana", ALL, true},
    {"シャツ", "shatsu", ALL, true},
    {"ヴァイオリン", "vaiorinn", ALL, true},
    {"ヴ", "vu", ALL, true},
    {"キツネ", "KITSUNE", ALL, true},
    // Spellings that belong to other kana.
    {"し", "sya", 1, false},
    {"つ", "tsa", 2, false},
    {"ふ", "fa", 1, false},
    {"を", "o", 0, false},
    {"お", "wo", 0, false},
    {"は", "wa", 0, false},
    {"づ", "zu", 0, false},
    {"ぢ", "ji", 0, false},
    {"ちゃ", "cixya", 1, false},
    {"しゃ", "shya", 2, false},
    {"きゃ", "kya", ALL, true},
    {"きゃ", "kyo", 2, false},
    {"か", "kaa", 2, true},
};

TEST(Romaji, TakesEveryAcceptedSpellingAndRefusesOthers) {
  for (const Typed& c : typed_cases) {
    RomajiWord w;
    ASSERT_TRUE(romaji_begin(w, c.word)) << c.word;
    std::string letters = c.letters;
    int expected = c.accepted == ALL ? (int)letters.size() : c.accepted;
    EXPECT_EQ(type_letters(w, letters), expected) << c.word << " typed " << c.letters;
    EXPECT_EQ(romaji_done(w), c.done) << c.word << " typed " << c.letters;
  }
}

TEST(Romaji, EveryRowOfTheTableTypesItsKana) {
  for (int i = 0; i < kana_table_size; i++) {
    std::string all = kana_table[i].spellings;
    for (size_t at = 0; at < all.size();) {
      size_t end = all.find(' ', at);
      if (end == std::string::npos) end = all.size();
      std::string spelling = all.substr(at, end - at);
      RomajiWord w;
      ASSERT_TRUE(romaji_begin(w, kana_table[i].kana));
      EXPECT_EQ(type_letters(w, spelling), (int)spelling.size()) << kana_table[i].kana << " " << spelling;
      EXPECT_TRUE(romaji_done(w)) << kana_table[i].kana << " " << spelling;
      at = end + 1;
    }
  }
}

struct Shown {
  const char* word;
  const char* typed;
  const char* shown;  // the rest of the spelling shown after `typed`
  const char* next;   // every letter accepted next
};

const Shown shown_cases[] = {
    {"し", "", "shi", "cs"},
    {"し", "s", "hi", "hi"},
    {"し", "si", "", ""},
    {"し", "c", "i", "i"},
    {"つ", "t", "su", "su"},
    {"つ", "tu", "", ""},
    {"ふ", "h", "u", "u"},
    {"ちゃ", "", "cha", "ct"},
    {"ちゃ", "t", "ya", "iy"},
    {"ちゃ", "ti", "xya", "lx"},
    {"かんじ", "", "kanji", "ck"},
    {"かんじ", "kan", "ji", "'jnz"},
    {"かんじ", "kann", "ji", "jz"},
    {"しんよう", "", "shinnyou", "cs"},
    {"しんよう", "shin", "nyou", "'n"},
    {"おんな", "", "onnna", "o"},
    {"ぜんいん", "", "zenninn", "z"},
    {"ほん", "ho", "nn", "nx"},
    {"んう", "", "nnu", "nx"},
    {"きっぷ", "", "kippu", "k"},
    {"きっぷ", "ki", "ppu", "lpx"},
    {"きっふ", "kih", "hu", "h"},
    {"きっぷ", "kix", "tupu", "t"},
    {"まっちゃ", "", "maccha", "m"},
    {"まっちゃ", "mat", "tya", "t"},
    {"あっい", "", "axtui", "a"},
    {"カタナ", "", "katana", "ck"},
    {"ヴァ", "", "va", "v"},
};

TEST(Romaji, ShowsTheCommonSpellingAndFollowsThePlayersChoice) {
  for (const Shown& c : shown_cases) {
    RomajiWord w;
    ASSERT_TRUE(romaji_begin(w, c.word)) << c.word;
    std::string typed = c.typed;
    ASSERT_EQ(type_letters(w, typed), (int)typed.size()) << c.word << " " << c.typed;
    EXPECT_EQ(w.shown, c.shown) << c.word << " after " << c.typed;
    EXPECT_EQ(romaji_next_letters(w), c.next) << c.word << " after " << c.typed;
  }
}

TEST(Romaji, RefusesTextWithoutSpellings) {
  const struct {
    const char* text;
    const char* bad;
  } cases[] = {{"らーめん", "ー"}, {"かたな。", "。"}, {"刀", "刀"}, {"katana", "k"}, {"", ""}, {"\xe3\x81", "(not UTF-8)"}};
  for (const auto& c : cases) {
    std::string bad;
    RomajiWord w;
    EXPECT_FALSE(romaji_begin(w, c.text, &bad)) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
}

// The words are random strings of the table's rows, spelt right to left so っ and ん can look at the
// spelling after them, in this test's own reading of the rules.
std::string random_spelling(const std::vector<std::string>& kana, std::mt19937& random,
                            const std::map<std::string, std::vector<std::string>>& table) {
  std::vector<std::string> units;
  for (size_t i = 0; i < kana.size();) {
    bool pair = i + 1 < kana.size() && table.count(kana[i] + kana[i + 1]) && random() % 2;
    units.push_back(pair ? kana[i] + kana[i + 1] : kana[i]);
    i += pair ? 2 : 1;
  }
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  auto consonant = [](char c) { return c >= 'a' && c <= 'z' && std::string("aiueon").find(c) == std::string::npos; };
  std::vector<std::string> spelt(units.size());
  for (int u = (int)units.size() - 1; u >= 0; u--) {
    std::vector<std::string> ways = table.at(units[u]);
    char after = u + 1 < (int)units.size() ? spelt[u + 1][0] : '\0';
    if (units[u] == "っ" && consonant(after)) ways.push_back(std::string(1, after));
    if (units[u] == "ん" && consonant(after) && after != 'y') ways.push_back("n");
    spelt[u] = pick(ways);
  }
  std::string all;
  for (const std::string& s : spelt) all += s;
  return all;
}

std::string as_katakana(const std::vector<std::string>& kana) {
  std::string out;
  for (std::string k : kana) {
    // Hiragana ぁ..ゖ (E3 81 81 .. E3 82 96) moves up by 0x60 to its katakana.
    unsigned code = ((unsigned char)k[0] & 0x0f) << 12 | ((unsigned char)k[1] & 0x3f) << 6 | ((unsigned char)k[2] & 0x3f);
    code += 0x60;
    out += {(char)(0xe0 | code >> 12), (char)(0x80 | (code >> 6 & 0x3f)), (char)(0x80 | (code & 0x3f))};
  }
  return out;
}

TEST(Romaji, TenThousandRandomWordsTypedInRandomSpellingsAreAllCompleted) {
  std::map<std::string, std::vector<std::string>> table;
  for (int i = 0; i < kana_table_size; i++) {
    std::string all = kana_table[i].spellings;
    for (size_t at = 0; at < all.size();) {
      size_t end = all.find(' ', at);
      if (end == std::string::npos) end = all.size();
      table[kana_table[i].kana].push_back(all.substr(at, end - at));
      at = end + 1;
    }
  }
  std::mt19937 random(2025);
  int completed = 0;
  for (int n = 0; n < 10000; n++) {
    std::string word;
    int rows = 1 + (int)(random() % 8);
    for (int r = 0; r < rows; r++) word += kana_table[random() % kana_table_size].kana;
    std::vector<std::string> kana;
    ASSERT_TRUE(kana_characters(word, kana));
    std::string letters = random_spelling(kana, random, table);
    if (random() % 4 == 0) word = as_katakana(kana);

    RomajiWord w;
    ASSERT_TRUE(romaji_begin(w, word)) << word;
    size_t check_at = random() % letters.size();
    bool ok = true;
    for (size_t i = 0; i < letters.size() && ok; i++) {
      if (i == check_at) {
        // What is shown from here finishes the word, and each of its letters is among the next ones.
        RomajiWord copy = w;
        for (char c : w.shown) {
          ok = ok && romaji_next_letters(copy).find(c) != std::string::npos && romaji_type(copy, c);
        }
        ok = ok && romaji_done(copy) && !w.shown.empty();
        EXPECT_TRUE(ok) << word << " " << letters << ": shown \"" << w.shown << "\" after " << letters.substr(0, i);
      }
      ok = ok && !romaji_done(w) && romaji_next_letters(w).find(letters[i]) != std::string::npos &&
           romaji_type(w, letters[i]);
      EXPECT_TRUE(ok) << word << " spelt " << letters << ": letter " << i << " refused";
    }
    if (ok && romaji_done(w) && w.shown.empty()) completed++;
    else ADD_FAILURE() << word << " spelt " << letters << " not completed";
    if (HasFailure()) return;
  }
  EXPECT_EQ(completed, 10000);
}

}  // namespace
