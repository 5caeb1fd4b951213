// The kana table and the matcher that follows whichever accepted spelling the player types.
#include "typing/romaji.h"

#include <algorithm>
#include <unordered_map>

// The spellings the common input methods take. っ and ん are written out once here; the doubled
// consonant and the lone n come from the kana after them.
const KanaSpelling kana_table[] = {
    {"あ", "a"}, {"い", "i yi"}, {"う", "u wu whu"}, {"え", "e"}, {"お", "o"},
    {"か", "ka ca"}, {"き", "ki"}, {"く", "ku cu qu"}, {"け", "ke"}, {"こ", "ko co"},
    {"さ", "sa"}, {"し", "shi si ci"}, {"す", "su"}, {"せ", "se ce"}, {"そ", "so"},
    {"た", "ta"}, {"ち", "chi ti"}, {"つ", "tsu tu"}, {"て", "te"}, {"と", "to"},
    {"な", "na"}, {"に", "ni"}, {"ぬ", "nu"}, {"ね", "ne"}, {"の", "no"},
    {"は", "ha"}, {"ひ", "hi"}, {"ふ", "fu hu"}, {"へ", "he"}, {"ほ", "ho"},
    {"ま", "ma"}, {"み", "mi"}, {"む", "mu"}, {"め", "me"}, {"も", "mo"},
    {"や", "ya"}, {"ゆ", "yu"}, {"よ", "yo"},
    {"ら", "ra"}, {"り", "ri"}, {"る", "ru"}, {"れ", "re"}, {"ろ", "ro"},
    {"わ", "wa"}, {"ゐ", "wyi"}, {"ゑ", "wye"}, {"を", "wo"}, {"ん", "nn xn n'"},
    {"が", "ga"}, {"ぎ", "gi"}, {"ぐ", "gu"}, {"げ", "ge"}, {"ご", "go"},
    {"ざ", "za"}, {"じ", "ji zi"}, {"ず", "zu"}, {"ぜ", "ze"}, {"ぞ", "zo"},
    {"だ", "da"}, {"ぢ", "di"}, {"づ", "du"}, {"で", "de"}, {"ど", "do"},
    {"ば", "ba"}, {"び", "bi"}, {"ぶ", "bu"}, {"べ", "be"}, {"ぼ", "bo"},
    {"ぱ", "pa"}, {"ぴ", "pi"}, {"ぷ", "pu"}, {"ぺ", "pe"}, {"ぽ", "po"},
    {"ゔ", "vu"},
    {"ぁ", "xa la"}, {"ぃ", "xi li xyi lyi"}, {"ぅ", "xu lu"}, {"ぇ", "xe le xye lye"}, {"ぉ", "xo lo"},
    {"ゃ", "xya lya"}, {"ゅ", "xyu lyu"}, {"ょ", "xyo lyo"}, {"ゎ", "xwa lwa"},
    {"ゕ", "xka lka"}, {"ゖ", "xke lke"}, {"っ", "xtu ltu xtsu ltsu"},
    {"きゃ", "kya"}, {"きぃ", "kyi"}, {"きゅ", "kyu"}, {"きぇ", "kye"}, {"きょ", "kyo"},
    {"ぎゃ", "gya"}, {"ぎぃ", "gyi"}, {"ぎゅ", "gyu"}, {"ぎぇ", "gye"}, {"ぎょ", "gyo"},
    {"しゃ", "sha sya"}, {"しぃ", "syi"}, {"しゅ", "shu syu"}, {"しぇ", "she sye"}, {"しょ", "sho syo"},
    {"じゃ", "ja zya jya"}, {"じぃ", "zyi jyi"}, {"じゅ", "ju zyu jyu"}, {"じぇ", "je zye jye"},
    {"じょ", "jo zyo jyo"},
    {"ちゃ", "cha tya cya"}, {"ちぃ", "tyi cyi"}, {"ちゅ", "chu tyu cyu"}, {"ちぇ", "che tye cye"},
    {"ちょ", "cho tyo cyo"},
    {"ぢゃ", "dya"}, {"ぢぃ", "dyi"}, {"ぢゅ", "dyu"}, {"ぢぇ", "dye"}, {"ぢょ", "dyo"},
    {"にゃ", "nya"}, {"にぃ", "nyi"}, {"にゅ", "nyu"}, {"にぇ", "nye"}, {"にょ", "nyo"},
    {"ひゃ", "hya"}, {"ひぃ", "hyi"}, {"ひゅ", "hyu"}, {"ひぇ", "hye"}, {"ひょ", "hyo"},
    {"びゃ", "bya"}, {"びぃ", "byi"}, {"びゅ", "byu"}, {"びぇ", "bye"}, {"びょ", "byo"},
    {"ぴゃ", "pya"}, {"ぴぃ", "pyi"}, {"ぴゅ", "pyu"}, {"ぴぇ", "pye"}, {"ぴょ", "pyo"},
    {"みゃ", "mya"}, {"みぃ", "myi"}, {"みゅ", "myu"}, {"みぇ", "mye"}, {"みょ", "myo"},
    {"りゃ", "rya"}, {"りぃ", "ryi"}, {"りゅ", "ryu"}, {"りぇ", "rye"}, {"りょ", "ryo"},
    {"ふぁ", "fa fwa hwa"}, {"ふぃ", "fi fwi fyi hwi"}, {"ふぅ", "fwu"}, {"ふぇ", "fe fwe fye hwe"}, {"ふぉ", "fo fwo hwo"},
    {"ふゃ", "fya"}, {"ふゅ", "fyu hwyu"}, {"ふょ", "fyo"},
    {"ゔぁ", "va"}, {"ゔぃ", "vi vyi"}, {"ゔぇ", "ve vye"}, {"ゔぉ", "vo"},
    {"ゔゃ", "vya"}, {"ゔゅ", "vyu"}, {"ゔょ", "vyo"},
    {"てゃ", "tha"}, {"てぃ", "thi"}, {"てゅ", "thu"}, {"てぇ", "the"}, {"てょ", "tho"},
    {"でゃ", "dha"}, {"でぃ", "dhi"}, {"でゅ", "dhu"}, {"でぇ", "dhe"}, {"でょ", "dho"},
    {"とぁ", "twa"}, {"とぃ", "twi"}, {"とぅ", "twu"}, {"とぇ", "twe"}, {"とぉ", "two"},
    {"どぁ", "dwa"}, {"どぃ", "dwi"}, {"どぅ", "dwu"}, {"どぇ", "dwe"}, {"どぉ", "dwo"},
    {"つぁ", "tsa"}, {"つぃ", "tsi"}, {"つぇ", "tse"}, {"つぉ", "tso"},
    {"くぁ", "qa kwa qwa"}, {"くぃ", "qi qwi qyi kwi"}, {"くぅ", "qwu kwu"}, {"くぇ", "qe qwe qye kwe"}, {"くぉ", "qo qwo kwo"},
    {"くゃ", "qya"}, {"くゅ", "qyu"}, {"くょ", "qyo"},
    {"ぐぁ", "gwa"}, {"ぐぃ", "gwi"}, {"ぐぅ", "gwu"}, {"ぐぇ", "gwe"}, {"ぐぉ", "gwo"},
    {"ずぁ", "zwa"}, {"ずぃ", "zwi"}, {"ずぅ", "zwu"}, {"ずぇ", "zwe"}, {"ずぉ", "zwo"},
    {"すぁ", "swa"}, {"すぃ", "swi"}, {"すぅ", "swu"}, {"すぇ", "swe"}, {"すぉ", "swo"},
    {"うぁ", "wha"}, {"うぃ", "wi whi"}, {"うぇ", "we whe"}, {"うぉ", "who"},
    {"いぇ", "ye"},
};
// Worked out from the array, so a row added to the table needs no count changed by hand.
const int kana_table_size = sizeof kana_table / sizeof kana_table[0];

namespace {

// Looks a kana or a pair of kana up in an index built from kana_table on the first call. The
// spellings keep the table's order, which matters: preferred_from tries them in turn, so the first
// in a row is the one normally shown. An unknown kana gives a shared empty list, so callers can
// loop over the result without a test.
const std::vector<std::string>& spellings_of(const std::string& kana) {
  static const std::unordered_map<std::string, std::vector<std::string>> index = [] {
    std::unordered_map<std::string, std::vector<std::string>> built;
    for (const KanaSpelling& row : kana_table) {
      std::vector<std::string>& list = built[row.kana];
      std::string all = row.spellings;
      for (size_t at = 0; at < all.size();) {
        size_t end = all.find(' ', at);
        // The last spelling has no space after it. "shi si ci" is cut at 0, 4 and 7, and the step
        // past the end then stops the loop.
        if (end == std::string::npos) end = all.size();
        list.push_back(all.substr(at, end - at));
        at = end + 1;
      }
    }
    return built;
  }();
  static const std::vector<std::string> none;
  auto found = index.find(kana);
  return found == index.end() ? none : found->second;
}

bool is_vowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }
// A letter that is typed twice for っ: any consonant but n, whose double is ん.
bool doubles_for_small_tsu(char c) { return c >= 'a' && c <= 'z' && !is_vowel(c) && c != 'n'; }
// After a lone n, a vowel, y or n would make the n part of a な, にゃ or ん instead.
bool fits_after_single_n(char c) { return doubles_for_small_tsu(c) && c != 'y'; }

// Adds a path unless an equal one is there. These three fields decide everything that can follow,
// so dropping a repeat loses no spelling and keeps the list from growing with duplicates.
void add_path(std::vector<RomajiPath>& paths, const RomajiPath& p) {
  for (const RomajiPath& q : paths)
    if (q.next == p.next && q.rest == p.rest && q.single_n == p.single_n) return;
  paths.push_back(p);
}

// The preferred spelling from kana `at` to the end. After a lone n only the next kana's preferred
// chunk is taken, so んう shows "nnu" rather than "nwu"; っ likewise. False when no spelling follows.
bool preferred_from(const std::vector<std::string>& kana, int at, bool single_n, std::string& out) {
  // The end of the word is a good end unless a lone n is still waiting for a kana to follow it.
  if (at >= (int)kana.size()) {
    out.clear();
    return !single_n;
  }
  if (kana[at] == "っ") {
    // The next kana's own preferred spelling decides: its consonant doubled, else xtu.
    std::string tail;
    if (!preferred_from(kana, at + 1, false, tail)) return false;
    // っか has the tail "ka" and gives "kka"; っな gives "xtuna", as n does not double; a っ ending the
    // word has an empty tail and gives "xtu".
    out = (!tail.empty() && doubles_for_small_tsu(tail[0]) ? std::string(1, tail[0]) : std::string("xtu")) + tail;
    return !single_n || fits_after_single_n(out[0]);
  }
  for (const RomajiChunk& c : romaji_chunks(kana, at)) {
    std::string tail;
    // For んか the lone n is followed by "ka", which fits and gives "nka". For んな the n of "na" does
    // not fit, so the caller goes on to its next chunk and gets "nnna".
    bool fits = !single_n || fits_after_single_n(c.letters[0]);
    if (fits && preferred_from(kana, c.next, c.single_n, tail)) {
      out = c.letters + tail;
      return true;
    }
    if (single_n) return false;
  }
  return false;
}

// Among the ways on, the one that keeps what was shown when the letter typed was its first, else the shortest.
std::string shown_after(const std::vector<std::string>& kana, const std::vector<RomajiPath>& paths,
                        const std::string& kept, bool followed) {
  std::string best;
  bool found = false;
  for (const RomajiPath& p : paths) {
    std::string tail;
    // A path may have no preferred ending and still be open to typing: after the n of んう the lone
    // n is passed over here, yet a w is still accepted.
    if (!preferred_from(kana, p.next, p.single_n, tail)) continue;
    std::string whole = p.rest + tail;
    if (followed && whole == kept) return whole;
    // The strict comparison lets the earlier path win a tie, so the table's order decides between
    // spellings of equal length.
    if (!found || whole.size() < best.size()) best = whole;
    found = true;
  }
  return best;
}

}  // namespace

// Splits UTF-8 text into one string per character, with katakana turned into hiragana so that both
// find the same rows of the table. It does not check that a character is a kana; romaji_spellable
// does. On false, kana may hold the characters read before the bad byte.
bool kana_characters(const std::string& text, std::vector<std::string>& kana) {
  kana.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = (unsigned char)text[i];
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a character.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    // Must come before the loop below, which reads the following bytes without a bounds test of
    // its own.
    if (length == 0 || i + length > text.size()) return false;
    // Keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. ア is E3 82 A2, so the
    // code starts at 3, becomes 0xC2 and then 0x30A2, which folds to 0x3042, あ.
    unsigned code = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; k++) {
      unsigned char c = (unsigned char)text[i + k];
      if ((c >> 6) != 2) return false;
      code = code << 6 | (c & 0x3f);
    }
    // Katakana ァ..ヶ sit 0x60 above their hiragana.
    if (code >= 0x30a1 && code <= 0x30f6) code -= 0x60;
    // Encoded again from the code, since folding may have changed it and the table is searched by
    // the exact bytes.
    std::string one;
    if (code < 0x80) {
      one = (char)code;
    } else if (code < 0x800) {
      one = {(char)(0xc0 | code >> 6), (char)(0x80 | (code & 0x3f))};
    } else if (code < 0x10000) {
      one = {(char)(0xe0 | code >> 12), (char)(0x80 | (code >> 6 & 0x3f)), (char)(0x80 | (code & 0x3f))};
    } else {
      one = {(char)(0xf0 | code >> 18), (char)(0x80 | (code >> 12 & 0x3f)), (char)(0x80 | (code >> 6 & 0x3f)),
             (char)(0x80 | (code & 0x3f))};
    }
    kana.push_back(one);
    i += length;
  }
  return true;
}

// Lists the ways to type what starts at kana `at`, each with its letters, the kana index after it
// and whether it ends in a lone n. The order is the order of preference: a doubled consonant
// before xtu, a lone n before nn, a pair before its first kana alone. Past the end the list is
// empty, which ends the recursion for a final っ.
std::vector<RomajiChunk> romaji_chunks(const std::vector<std::string>& kana, int at) {
  std::vector<RomajiChunk> chunks;
  int count = (int)kana.size();
  if (at < 0 || at >= count) return chunks;
  const std::string& k = kana[at];
  if (k == "っ") {
    // The doubled chunk covers っ and what follows it: っきゃ gives "kkya" with next three kana on,
    // and also "kki", which leaves ゃ to be typed by itself.
    for (const RomajiChunk& c : romaji_chunks(kana, at + 1))
      if (doubles_for_small_tsu(c.letters[0])) chunks.push_back({c.letters[0] + c.letters, c.next, c.single_n});
  } else if (k == "ん" && at + 1 < count) {
    // Offered when a kana follows, so a final ん needs nn, xn or n'. The flag makes the callers
    // check the next letter with fits_after_single_n.
    chunks.push_back({"n", at + 1, true});
  } else if (at + 1 < count) {
    for (const std::string& s : spellings_of(k + kana[at + 1])) chunks.push_back({s, at + 2, false});
  }
  // The kana by itself stays open beside the pair, so きゃ can also be typed as "kixya".
  for (const std::string& s : spellings_of(k)) chunks.push_back({s, at + 1, false});
  return chunks;
}

// Tests each kana singly, which is enough: with a spelling for every one, the word can be typed
// whatever pairs it holds. Empty text is refused too, but leaves `bad` untouched.
bool romaji_spellable(const std::string& text, std::string* bad) {
  std::vector<std::string> kana;
  if (!kana_characters(text, kana)) {
    if (bad) *bad = "(not UTF-8)";
    return false;
  }
  for (const std::string& k : kana)
    if (spellings_of(k).empty()) {
      if (bad) *bad = k;
      return false;
    }
  return !kana.empty();
}

// Starts a word with one path standing before the first kana and its full preferred spelling in
// shown. A refused text leaves the word freshly reset, with the old one gone.
bool romaji_begin(RomajiWord& word, const std::string& text, std::string* bad) {
  word = RomajiWord();
  if (!romaji_spellable(text, bad)) return false;
  kana_characters(text, word.kana);
  word.paths.push_back({0, "", false});
  // The result needs no test, since romaji_spellable has found a spelling for each kana.
  preferred_from(word.kana, 0, false, word.shown);
  return true;
}

// Moves every path the letter fits one letter on and drops the others, so all spellings agreeing
// with the letters so far stay open. After the n of んか the paths are a finished lone n, "nn"
// lacking an n and "n'" lacking its mark; a k then keeps the first alone. A capital counts as its
// small letter.
bool romaji_type(RomajiWord& word, char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = (char)(letter - 'A' + 'a');
  std::vector<RomajiPath> next;
  for (const RomajiPath& p : word.paths) {
    // Inside a chunk just its next letter fits; with rest empty the path stands between kana and
    // may enter any chunk that starts there.
    if (!p.rest.empty()) {
      if (p.rest[0] == letter) add_path(next, {p.next, p.rest.substr(1), p.single_n});
      continue;
    }
    for (const RomajiChunk& c : romaji_chunks(word.kana, p.next)) {
      if (p.single_n && !fits_after_single_n(c.letters[0])) continue;
      if (c.letters[0] == letter) add_path(next, {c.next, c.letters.substr(1), c.single_n});
    }
  }
  // A refused letter returns before the word is touched, so the player can go on from the same
  // place.
  if (next.empty()) return false;
  // Must be read before shown is replaced. For しゃ, shown as "sha", an s keeps "ha"; a y after it
  // is off the shown spelling, and shown becomes "a".
  bool followed = !word.shown.empty() && word.shown[0] == letter;
  word.paths = next;
  word.shown = shown_after(word.kana, word.paths, followed ? word.shown.substr(1) : std::string(), followed);
  return true;
}

// One complete path is enough. ほん is not done after "hon", because the paths left still lack an n
// or an apostrophe; the second n completes it.
bool romaji_done(const RomajiWord& word) {
  for (const RomajiPath& p : word.paths)
    if (p.next >= (int)word.kana.size() && p.rest.empty()) return true;
  return false;
}

// Collects the first letter of each way on, sorted and without repeats; after the n of んか that is
// "'ckn". A finished path adds nothing. The lone n test must stay the same as in romaji_type, or
// the letters listed here would differ from those accepted there.
std::string romaji_next_letters(const RomajiWord& word) {
  std::string letters;
  for (const RomajiPath& p : word.paths) {
    if (!p.rest.empty()) {
      letters += p.rest[0];
      continue;
    }
    for (const RomajiChunk& c : romaji_chunks(word.kana, p.next))
      if (!p.single_n || fits_after_single_n(c.letters[0])) letters += c.letters[0];
  }
  std::sort(letters.begin(), letters.end());
  // unique removes neighbouring repeats alone, so the sort has to come first.
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  return letters;
}
