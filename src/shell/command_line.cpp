// The command line (all additions for players, tests and tools); game_main.cpp is the program as a whole.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/check_data.h"
#include "assets/data_files.h"
#include "platform/control.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "progress/bests.h"
#include "progress/daily.h"
#include "progress/profile.h"
#include "progress/settings_store.h"
#include "shared/difficulty.h"
#include "shared/keyboard_layout.h"
#include "shared/language.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "shell/autoplay.h"
#include "shell/comforts.h"
#include "shell/key_script.h"
#include "shell/shell.h"
#include "shell/state_dump.h"
#include "title/title.h"
#include "typing/word_list.h"

// Turns the program's arguments into a RunOptions in one pass, then runs the checks that need the
// whole set. Each argument either fills a field or ends the parse with an exit code: 0 after help
// or the version, 2 after a refusal, while -1 tells the caller to go on and start the game. Values
// are checked as they are read, but pairs that contradict each other are looked at after the loop,
// so the order of options doesn't matter to them. The autoplay text is parsed last, because that
// step changes the shared autoplayer and not just the options. The text below goes to stdout for
// --help, and to stderr for an unknown option or a missing value.
static const char* const usage =
    "usage: kentouki [OPTIONS]\n"
    "The game data is looked for in $KENTOUKI_DATA_DIR, the installed folder, then the current folder.\n"
    "  --windowed             start in a window (no start-up question)\n"
    "  --fullscreen           start full screen (no start-up question)\n"
    "  --nosound              start with all sound off (F10 turns it on)\n"
    "  --volume N             sound level, 0 to 100 (default: the setting, at first 100)\n"
    "  --headless             no window or sound; runs as fast as it can\n"
    "  --frames N             with --headless: stop after N frames\n"
    "  --seed N               seed the random generator\n"
    "  --keys FILE            key script: lines \"F +KEY\" / \"F -KEY\" (# comments)\n"
    "  --screenshot-at F1,F2  save the pictures presented in those frames as PNG\n"
    "  --screenshot-dir DIR   folder for those screenshots (default .)\n"
    "  --autoplay KPS[:ACC[:WORD...]]  a built-in player types KPS keys per second with accuracy ACC;\n"
    "                         WORDs: nosword (never the special sword), human (a person's rhythm\n"
    "                         and slips), mash (every letter of the stage at once), whole (in a word\n"
    "                         stage each word typed whole, whatever the ring shows) or\n"
    "                         weak=LETTERS:ACC (those letters at accuracy ACC, e.g. weak=QZX:0.6)\n"
    "  --no-draw              with --headless: skip all drawing (game logic only, much faster)\n"
    "  --check-data           check data/ and material/ and report every problem\n"
    "  --dump-state FILE      at the end of the run, write the game's state to FILE as JSON\n"
    "  --lang ja|en           the language of the game's texts (default: the setting, the system's)\n"
    "  --layout auto|qwerty   follow the keyboard's own letters (auto), or keys at QWERTY places\n"
    "  --strict               a letter key that strikes nothing costs 1 SP\n"
    "  --difficulty LEVEL     easy, normal, hard or master for the letter and word stages\n"
    "  --classic              the game as it first was: no figures, records or settings, and in\n"
    "                         Japanese unless --lang says otherwise\n"
    "  --profile FILE         keep settings and records in FILE (headless, scripted and autoplayed\n"
    "                         runs store only with one)\n"
    "  --no-profile           read and store nothing\n"
    "  --stage 1|2|3|4|training|words1|words2|words3|own|daily\n"
    "                           start that stage's first wave, past the title (own: the first word\n"
    "                           list of your own, or the one --words names)\n"
    "  --date YYYY-MM-DD      the daily test of that day (practice unless it is today)\n"
    "  --words FILE           a word list of your own: lines \"kana [kanji]\" (see the README)\n"
    "  --export DIR           write the profile's runs, waves and presses as CSV files into DIR, and end\n"
    "  --help, --version\n";

// Shared with the autoplayer, which passes real = true for its rate and accuracy; whole numbers on
// the command line pass false. An empty text fails the first test, since its terminator sorts
// below '0'. The second test wants the number to reach the end of the text, so "12x" is no number.
bool option_number_text(const char* text, bool real) {
  if (*text < '0' || *text > '9') return false;  // no blanks, no sign: strtoul and strtod would take both
  return *number_end(text, real) == '\0';
}

// A whole number from `low` to `high`, nothing else on the text. The type is the caller's: a seed needs
// 32 unsigned bits, more than a long holds where long is 32 bits (the browser's wasm32).
template <typename Number>
static bool parse_number(const char* text, Number low, Number high, Number& out) {
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so a value left by an earlier call would
  // make a good number look out of range.
  errno = 0;
  if (!option_number_text(text, false)) return false;
  unsigned long long v = std::strtoull(text, &end, 10);
  // An overflowing text comes back as the largest value with errno set, so it is refused even
  // where `high` is that large. Both limits are compared as unsigned, so `low` must not be
  // negative: -1 would turn into a huge lower limit. With 0 to 100, "101" fails here and `out`
  // keeps its old value.
  if (errno != 0 || end == text || *end != '\0' || v < (unsigned long long)low || v > (unsigned long long)high)
    return false;
  // v is at most `high`, itself a Number, so the cast loses nothing.
  out = (Number)v;
  return true;
}

// Returns the exit code for a bad command line, so a caller can print and leave in one statement.
static int refuse(const std::string& message) {
  std::fprintf(stderr, "kentouki: %s\n", message.c_str());
  return 2;
}

// The same file under two names (or links), whether or not it exists yet.
static bool same_file(const std::string& a, const std::string& b) {
  // One code for each call: with a shared one, success on the second path would wipe out a failure
  // on the first.
  std::error_code ec, ec_a, ec_b;
  // Follows links, but needs files that exist; on an error it returns false here instead of
  // throwing, and the names are compared below.
  if (std::filesystem::equivalent(a, b, ec)) return true;
  // Resolves the part of the path that exists and tidies the rest, so with a folder runs,
  // "runs/a.json" and "runs/../runs/a.json" come out equal before a.json is written.
  std::filesystem::path full_a = std::filesystem::weakly_canonical(a, ec_a);
  std::filesystem::path full_b = std::filesystem::weakly_canonical(b, ec_b);
  return !ec_a && !ec_b && full_a == full_b;
}

// Options that cannot all be meant: each pair is refused, naming both.
static int refuse_contradictions(const RunOptions& o, bool dir_given) {
  if (platform_offers_headless()) {  // the page has no window to leave out: --frames ends its runs too
    // A count below 0 stands for no --frames; the option itself takes nothing under 1.
    if (o.frames >= 0 && !o.headless)
      return refuse("--frames counts the frames of a --headless run: add --headless, or leave --frames out");
    if (o.no_draw && !o.headless) return refuse("--no-draw only works with --headless: add it, or leave --no-draw out");
  }
  if (o.headless && (o.windowed || o.fullscreen))
    return refuse(std::string("--headless opens no window, so ") + (o.windowed ? "--windowed" : "--fullscreen") +
                  " cannot apply: use one or the other");
  if (o.windowed && o.fullscreen) return refuse("--windowed and --fullscreen contradict each other: use one or the other");
  if (o.no_profile && !o.profile.empty()) return refuse("--profile and --no-profile: use one or the other");
  if (o.classic && o.daily_day >= 0) return refuse("--classic has no daily test, so --date cannot apply: use one or the other");
  if (o.classic && !o.words_file.empty())
    return refuse("--classic has no word lists of the player's own, so --words cannot apply: use one or the other");
  if (o.classic && !o.export_dir.empty())
    return refuse("--classic keeps no profile, so --export has nothing to write: use one or the other");
  if (o.no_profile && !o.export_dir.empty())
    return refuse("--export writes the profile's history, which --no-profile leaves unread: use one or the other");
  // Stage numbers begin at 1, so 0 here means that no stage was asked for.
  if (o.classic && o.start_stage) return refuse("--classic starts on the title as it first did, so --stage cannot apply: use one or the other");
  if (o.no_draw && !o.screenshot_frames.empty())
    return refuse("--no-draw draws nothing, so --screenshot-at would save black pictures: use one or the other");
  // The folder's own value can't show whether it was given, as typing the default "." looks the
  // same; hence the separate flag.
  if (dir_given && o.screenshot_frames.empty())
    return refuse("--screenshot-dir without --screenshot-at saves nothing: add the frames, or leave the folder out");
  // back() is the largest frame only because the caller sorts the list first. Frames count from 0,
  // so with --frames 100 a picture at 99 passes and one at 100 is refused.
  if (o.frames >= 0 && !o.screenshot_frames.empty() && o.screenshot_frames.back() >= o.frames)
    return refuse("--screenshot-at " + std::to_string(o.screenshot_frames.back()) + " is past the last frame of --frames " +
                  std::to_string(o.frames) + " (frames 0 to " + std::to_string(o.frames - 1) + ")");
  if (!o.keys_file.empty() && !o.dump_state.empty() && same_file(o.keys_file, o.dump_state))
    return refuse("--dump-state names the key script of --keys, which it would overwrite: give another file");
  return -1;
}

int parse_command_line(int argc, char** argv, RunOptions& o) {
  bool autoplay_given = false;
  bool dir_given = false;
  std::vector<std::string> given;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The last of two would win unseen, so a slip in a long command line would go unnoticed.
    if (std::find(given.begin(), given.end(), a) != given.end())
      return refuse(printable_excerpt(a) + " is given twice: give it once");
    // Only option words are remembered. Values are stepped over by value() below, so two options
    // may share a value, and a value that looks like an earlier option is no repeat.
    given.push_back(a);
    // Takes the next argument as the option's value. It captures i by reference, so the loop goes
    // on after the value. On null the message is already printed, and the caller just returns 2.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kentouki: %s needs a value\n%s", name, usage);
        return nullptr;
      }
      return argv[++i];
    };
    // Ends the parse at once: a mistake before it is still refused, while whatever follows it is
    // not looked at.
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("kentouki %s\n", KENTOUKI_VERSION);
      return 0;
    } else if (a == "--windowed") {
      o.windowed = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--no-draw") {
      o.no_draw = true;
    } else if (a == "--check-data") {
      o.check_data = true;
    } else if (a == "--classic") {
      o.classic = true;
    } else if (a == "--no-profile") {
      o.no_profile = true;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--difficulty") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      o.difficulty = parse_difficulty(v);
      if (o.difficulty < 0) return refuse("--difficulty is easy, normal, hard or master, not " + printable_excerpt(v));
    } else if (a == "--layout") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      if (std::strcmp(v, "auto") != 0 && std::strcmp(v, "qwerty") != 0) {
        std::fprintf(stderr, "kentouki: --layout is auto or qwerty\n");
        return 2;
      }
      o.layout_qwerty = std::strcmp(v, "qwerty") == 0;
      // Lets "--layout auto" be told from no --layout at all, since both leave layout_qwerty
      // false.
      o.layout_given = true;
    } else if (a == "--stage") {
      const char* v = value("--stage");
      if (!v) return 2;
      const std::string name = v;
      // The names map to the numbers in shared/stages.h: "3" gives 3, and "words2" gives 6 + 2 - 1
      // = 7. The length tests keep out longer names such as "12" or "words10".
      if (name == "training") o.start_stage = STAGE_TRAINING;
      else if (name == "daily") o.start_stage = STAGE_DAILY;
      else if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') o.start_stage = name[0] - '0';
      else if (name.size() == 6 && name.compare(0, 5, "words") == 0 && name[5] >= '1' && name[5] <= '3')
        o.start_stage = word_stage(name[5] - '0');
      else if (name == "own") o.start_stage = STAGE_OWN_WORDS;
      else return refuse("--stage is 1, 2, 3, 4, training, words1, words2, words3, own or daily, not " + printable_excerpt(v));
    } else if (a == "--date") {
      const char* v = value("--date");
      if (!v) return 2;
      if (!parse_date(v, o.daily_day)) return refuse("--date needs a day as YYYY-MM-DD, not " + printable_excerpt(v));
    } else if (a == "--lang") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      if (!is_game_language(v)) {
        std::string known;
        for (const std::string& code : game_languages()) known += (known.empty() ? "" : ", ") + code;
        return refuse("--lang is one of " + known + ", not " + printable_excerpt(v));
      }
      o.language = v;
    } else if (a == "--nosound") {
      o.nosound = true;
    } else if (a == "--volume") {
      const char* v = value("--volume");
      if (!v) return 2;
      // The limits are written as long because Number is deduced from them and from the field
      // together, and all three must agree.
      if (!parse_number(v, 0L, 100L, o.volume))
        return refuse("--volume needs a whole number from 0 to 100, not " + printable_excerpt(v));
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v) return 2;
      if (!parse_number(v, 1L, LONG_MAX, o.frames))
        return refuse("--frames needs a whole number of at least 1, not " + printable_excerpt(v));
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!v) return 2;
      // Read in a wider type so that the limit is checked before narrowing; 4294967295 is the most
      // that 32 bits hold.
      unsigned long long n = 0;
      if (!parse_number(v, 0ULL, 4294967295ULL, n))
        return refuse("--seed needs a whole number from 0 to 4294967295, not " + printable_excerpt(v));
      // 0 is a seed like any other, so a flag records that one was given.
      o.seeded = true;
      o.seed = static_cast<unsigned>(n);
    } else if (a == "--keys" || a == "--screenshot-dir" || a == "--autoplay" || a == "--dump-state" ||
               a == "--profile" || a == "--words" || a == "--export") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      // An empty folder name would put the pictures in the root folder, and "" is no file or setting.
      if (!*v) return refuse(a + " needs a value that is not empty");
      // The last branch takes whatever is left, which is --autoplay. An option added to the
      // condition above needs its own branch before it, or its value would end up as the autoplay
      // setting.
      if (a == "--keys") o.keys_file = v;
      else if (a == "--screenshot-dir") o.screenshot_dir = v, dir_given = true;
      else if (a == "--dump-state") o.dump_state = v;
      else if (a == "--profile") o.profile = v;
      else if (a == "--words") o.words_file = v;
      else if (a == "--export") o.export_dir = v;
      else o.autoplay = v, autoplay_given = true;
    } else if (a == "--screenshot-at") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      const std::string list = v;
      // For "10,20" the first item ends at the comma at 2 and `at` becomes 3; the second runs to
      // the end at 5 and `at` becomes 6, which stops the loop. An empty item in the middle, as in
      // "10,,20", fails as a number.
      for (size_t at = 0; at < list.size();) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        const std::string item = list.substr(at, comma - at);
        at = comma + 1;
        long n = 0;
        if (!parse_number(item.c_str(), 0L, LONG_MAX, n))
          return refuse("bad frame number in --screenshot-at: \"" + printable_excerpt(item) + "\"");
        o.screenshot_frames.push_back(n);
      }
      // The loop can't see these two: an empty list never enters it, and after "10," `at` already
      // equals the size. The empty test comes first, so the index never goes below 0.
      if (!*v || v[std::strlen(v) - 1] == ',') return refuse("bad frame number in --screenshot-at: \"\"");
    } else {
      std::fprintf(stderr, "kentouki: unknown option %s\n%s", printable_excerpt(a).c_str(), usage);
      return 2;
    }
  }
  // Must come before the contradiction check, which reads the last entry as the highest frame.
  std::sort(o.screenshot_frames.begin(), o.screenshot_frames.end());
  // -1 means no contradiction was found; anything else is the exit code to hand on.
  if (int code = refuse_contradictions(o, dir_given); code >= 0) return code;
  // Turns the autoplayer on, so it waits until the other checks have passed. A later
  // reset_autoplay_state would undo it, so the caller must reset before parsing. A malformed
  // setting leaves the autoplayer as it was.
  if (autoplay_given && !autoplay_configure(o.autoplay))
    return refuse("--autoplay expects KPS[:ACC[:WORD...]] with the words nosword, human, mash, whole or weak=LETTERS:ACC, "
                  "e.g. 4 or 2:0.85:human, not " + printable_excerpt(o.autoplay));
  return -1;
}
