// Bad input, on the command line and in the files the readers take, gets a clear error or a warning,
// never silence, a hang or an echo of the whole input.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "game_support/game_harness.h"

namespace {

namespace fs = std::filesystem;

// One row of the table below. The test makes a fresh folder, lets prepare spoil it, runs the
// program there with args, and then compares the exit code and looks for message in stderr.
struct BadInput {
  const char* name;
  // Called before the test changes into the run folder, so every path must be built from dir; a
  // relative one would land in the test's own folder.
  std::function<void(const std::string& dir)> prepare;  // in a run folder holding a copy of our data
  // "--headless" goes in front of these, and "--frames 3" too unless the row gives its own
  // --frames.
  std::vector<std::string> args;                        // "@" stands for the run folder
  // In the rows below, 2 goes with a refused option or key script, 1 with an unreadable data file,
  // a failed state dump or a --check-data finding, and 0 with a run that goes on, warning or not.
  int code;
  // A leading "@" stands for the run folder here too. An empty message leaves only the exit code
  // to be checked.
  const char* message;  // a part of stderr
};

void nothing(const std::string&) {}
// Removing first means the text goes into a new file of that name, not through a link to its
// target. A path that does not exist yet is fine, since fs::remove then just returns false.
void replace(const std::string& path, const std::string& text) {
  fs::remove(path);
  kt::write_file(path, text);
}

// Each starts with a slash because it is appended to the run folder's path.
const std::string ENEMY3 = "/data/enemy_data/enemy03.txt";
const std::string PLAYER = "/data/player_data/player.txt";
const std::string GROUP0 = "/data/enemy_group_data/group00.txt";
const std::string WORDS = "/data/word_data/words.txt";

// Binary mode keeps NULs, byte-order marks and line ends as they are. A file that cannot be opened
// reads as an empty string, without an error.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The file with its line `line` (from 1) given a new value after its label.
void set_value(const std::string& path, int line, int label_width, const std::string& value) {
  // The line must exist and end in a newline: with no newline after it, end is npos and
  // text.substr(end) throws.
  std::string text = read_file(path);
  size_t start = 0;
  for (int i = 1; i < line; i++) start = text.find('\n', start) + 1;
  size_t end = text.find('\n', start);
  // label_width counts bytes. With 14, a line such as "hit points   :9" keeps everything through
  // the colon and only the 9 is replaced; the newline at end stays.
  replace(path, text.substr(0, start + label_width) + value + text.substr(end));
}

// Many rows sit one step past a limit: (1 << 20) + 1 bytes against 1 MB, 4294967296 against a
// largest seed of 4294967295, frame 100000000 against 99999999. The FIFO rows have no writer, so a
// reader that simply opened one would wait forever. In the NUL row the explicit length 3 keeps the
// text from ending at the NUL, and the split literal keeps the 5 from being read as part of the
// octal escape.
const BadInput bad_inputs[] = {
    {"key script is a folder", [](const std::string& d) { fs::create_directory(d + "/keys"); },
     {"--keys", "@/keys"}, 2, "@/keys: cannot read key script (a folder, not a file)"},
    {"key script is a device", nothing, {"--keys", "/dev/zero"}, 2, "/dev/zero: cannot read key script (not a regular file)"},
    {"key script is a FIFO", [](const std::string& d) { mkfifo((d + "/keys").c_str(), 0600); },
     {"--keys", "@/keys"}, 2, "cannot read key script (not a regular file)"},
    {"key script over 1 MB", [](const std::string& d) { kt::write_file(d + "/keys", std::string((1 << 20) + 1, '#')); },
     {"--keys", "@/keys"}, 2, "cannot read key script (larger than 1 MB)"},
    {"key script frame too large", [](const std::string& d) { kt::write_file(d + "/keys", "# far\n100000000 +A\n"); },
     {"--keys", "@/keys"}, 2, "@/keys:2: frame 100000000 is too large (at most 99999999)"},
    {"empty autoplay", nothing, {"--autoplay", ""}, 2, "--autoplay needs a value that is not empty"},
    {"empty key script name", nothing, {"--keys", ""}, 2, "--keys needs a value that is not empty"},
    {"seed past 32 bits", nothing, {"--seed", "4294967296"}, 2, "--seed needs a whole number from 0 to 4294967295"},
    {"negative seed", nothing, {"--seed", "-1"}, 2, "--seed needs a whole number"},
    {"no frames", nothing, {"--frames", "0"}, 2, "--frames needs a whole number of at least 1, not 0"},
    {"screenshots without drawing", nothing, {"--no-draw", "--screenshot-at", "1"}, 2, "--no-draw draws nothing"},
    {"empty screenshot frame", nothing, {"--screenshot-at", "1,"}, 2, "bad frame number in --screenshot-at: \"\""},
    {"state dump onto a folder", [](const std::string& d) { fs::create_directory(d + "/out"); },
     {"--dump-state", "@/out"}, 1, "/out: a folder of that name exists"},
    {"tiny autoplay rate", nothing, {"--autoplay", "1e-300"}, 0, ""},
    {"empty player.txt", [](const std::string& d) { replace(d + "/data/player_data/player.txt", ""); },
     {}, 0, "./data/player_data/player.txt: ends after 0 lines where the format has 4"},
    {"data file is a FIFO", [](const std::string& d) { fs::remove(d + ENEMY3), mkfifo((d + ENEMY3).c_str(), 0600); },
     {}, 1, "cannot read data file ./data/enemy_data/enemy03.txt (not a regular file)"},
    {"data file is a device", [](const std::string& d) { fs::remove(d + ENEMY3), fs::create_symlink("/dev/zero", d + ENEMY3); },
     {"--check-data"}, 1, "cannot read data file ./data/enemy_data/enemy03.txt (not a regular file)"},
    {"data file over 1 MB", [](const std::string& d) { replace(d + ENEMY3, std::string((1 << 20) + 1, '\n')); },
     {}, 1, "cannot read data file ./data/enemy_data/enemy03.txt (larger than 1 MB)"},
    {"empty picture path", [](const std::string& d) {
       replace(d + ENEMY3, "number       :3\nhit points   :9\nattack       :1\nattack kind  :DIRECT_ATTACK\n"
                           "attack sound :\ndefence      :0\ninterval     :600\npicture      :\n");
     },
     {}, 0, "cannot load picture \"\" (named by ./data/enemy_data/enemy03.txt line 8): "},
    // What --check-data finds in a data file, a normal run says too.
    {"a letter O in a number", [](const std::string& d) { set_value(d + PLAYER, 1, 9, "1OO"); },
     {}, 0, "./data/player_data/player.txt line 1: \"1OO\" after the 9-character label is not a number"},
    {"a NUL in a number", [](const std::string& d) { set_value(d + ENEMY3, 2, 14, std::string("4\0" "5", 3)); },
     {}, 0, "./data/enemy_data/enemy03.txt line 2: \"4\\x005\" after the 14-character label is not a number"},
    {"10010 lines", [](const std::string& d) { replace(d + GROUP0, read_file(d + GROUP0) + std::string(10000, '\n')); },
     {}, 0, "./data/enemy_group_data/group00.txt line 11: the format ends at line 10 (the file has 10010 lines)"},
    {"a wave nobody can fight", [](const std::string& d) { set_value(d + GROUP0, 2, 11, "0"); },
     {}, 0, "./data/enemy_group_data/group00.txt: a wave without enemies can never be fought"},
    {"a long-vowel mark in a word", [](const std::string& d) { replace(d + WORDS, "1 らーめん 拉麺\n" + read_file(d + WORDS)); },
     {"--check-data"}, 1, "./data/word_data/words.txt line 1: \"らーめん\": ー cannot be typed in romaji"},
    {"a kana without a spelling", [](const std::string& d) { replace(d + WORDS, "# old\n2 こゝろ 心\n" + read_file(d + WORDS)); },
     {}, 0, "./data/word_data/words.txt line 2: \"こゝろ\": ゝ cannot be typed in romaji"},
};

// GoogleTest finds this by the argument's type and prints the row's name in a failure, in place of
// the struct's raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, GetAClearErrorOrWarning) {
  const BadInput& c = GetParam();
  // The current folder belongs to the whole process, so it is remembered here and put back right
  // after the run, before any check, for the tests that follow.
  std::string home = fs::current_path().string();
  std::string dir = kt::make_temp_dir();
  // A copy, not a link, because the rows delete and rewrite these files.
  fs::copy(fs::path(KT_SOURCE_DIR) / "data", fs::path(dir) / "data", fs::copy_options::recursive);
  c.prepare(dir);
  std::vector<std::string> args = {"--headless"};
  // Three frames keep a run that is not refused short. A row with its own --frames is left alone,
  // so that the 0 of "no frames" is the only count given.
  if (std::find(c.args.begin(), c.args.end(), "--frames") == c.args.end()) args.insert(args.end(), {"--frames", "3"});
  // Only a leading "@" is replaced: with the folder /tmp/x, "@/keys" becomes /tmp/x/keys.
  for (std::string a : c.args) args.push_back(a.rfind('@', 0) == 0 ? dir + a.substr(1) : a);
  // The program must start inside the run folder to read the spoiled copy: its messages name data
  // files as "./data/...", relative to where it runs.
  fs::current_path(dir);
  kt::ProgramRun run = kt::run_program(args);
  fs::current_path(home);
  EXPECT_EQ(run.code, c.code) << run.err;
  std::string message = c.message;
  if (message.rfind('@', 0) == 0) message = dir + message.substr(1);
  size_t at = run.err.find(message);
  EXPECT_NE(at, std::string::npos) << "wanted: " << message << "\nstderr:\n" << run.err;
  // A problem must be reported once only, so the search resumes one character after the first hit.
  // An empty message would match again almost anywhere, so it is left out.
  if (!message.empty() && at != std::string::npos) {
    EXPECT_EQ(run.err.find(message, at + 1), std::string::npos) << "said twice: " << message << "\n" << run.err;
  }
}

// GoogleTest takes only letters, digits and underscores in these names and needs them unique: "key
// script over 1 MB" becomes key_script_over_1_MB. Two rows whose names differ only in punctuation
// would clash.
INSTANTIATE_TEST_SUITE_P(Table, BadInputs, ::testing::ValuesIn(bad_inputs), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!isalnum((unsigned char)ch)) ch = '_';
  return name;
});

// Options that contradict each other are refused, naming both; nothing is run and no file is touched.
struct Contradiction {
  // The whole command line: unlike the table above, nothing is added, since some rows are about a
  // missing --headless.
  std::vector<std::string> args;  // "@" stands for a folder holding the key script k.keys
  // Must open stderr, straight after "kentouki: ", but may stop short of the full line.
  const char* message;
};

// All rows share one folder and must end with code 2. "@/sub/../k.keys" reaches the same file as
// "@/k.keys" under another spelling, so comparing the two names as text would not catch it.
const Contradiction contradictions[] = {
    {{"--headless", "--frames", "5", "--screenshot-at", "5"}, "--screenshot-at 5 is past the last frame of --frames 5 (frames 0 to 4)"},
    {{"--headless", "--frames", "5", "--screenshot-at", "100,1"}, "--screenshot-at 100 is past the last frame of --frames 5"},
    {{"--frames", "5"}, "--frames counts the frames of a --headless run"},
    {{"--no-draw"}, "--no-draw only works with --headless"},
    {{"--headless", "--fullscreen"}, "--headless opens no window, so --fullscreen cannot apply"},
    {{"--windowed", "--headless"}, "--headless opens no window, so --windowed cannot apply"},
    {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen contradict each other"},
    {{"--headless", "--keys", "@/k.keys", "--dump-state", "@/sub/../k.keys"},
     "--dump-state names the key script of --keys, which it would overwrite"},
    {{"--headless", "--autoplay", "0x10"}, "--autoplay expects KPS"},
    {{"--headless", "--autoplay", " 4"}, "--autoplay expects KPS"},
    {{"--headless", "--autoplay", "4:+0.5"}, "--autoplay expects KPS"},
    {{"--headless", "--screenshot-dir", "@"}, "--screenshot-dir without --screenshot-at saves nothing"},
    {{"--headless", "--classic", "--stage", "1"}, "--classic starts on the title as it first did, so --stage cannot apply"},
    {{"--headless", "--stage", "5"}, "--stage is 1, 2, 3, 4, training, words1, words2, words3, own or daily, not 5"},
    {{"--headless", "--stage", "02"}, "--stage is 1, 2, 3, 4, training, words1, words2, words3, own or daily, not 02"},
    {{"--headless", "--stage", "words4"}, "--stage is 1, 2, 3, 4, training, words1, words2, words3, own or daily, not words4"},
    {{"--headless", "--stage", "words"}, "--stage is 1, 2, 3, 4, training, words1, words2, words3, own or daily, not words"},
    {{"--headless", "--classic", "--stage", "words1"}, "--classic starts on the title as it first did, so --stage cannot apply"},
    {{"--headless", "--classic", "--words", "a.txt"}, "--classic has no word lists of the player's own, so --words cannot apply"},
    {{"--classic", "--export", "out"}, "--classic keeps no profile, so --export has nothing to write"},
    {{"--no-profile", "--export", "out"}, "--export writes the profile's history, which --no-profile leaves unread"},
    {{"--headless", "--stage", "own"}, "--stage own: no word list of your own"},
    // The same option twice: the last would win unseen.
    {{"--headless", "--stage", "1", "--stage", "2"}, "--stage is given twice: give it once"},
    {{"--headless", "--stage", "daily", "--date", "2027-02-30"}, "--date needs a day as YYYY-MM-DD, not 2027-02-30"},
    {{"--headless", "--classic", "--date", "2027-02-01"}, "--classic has no daily test, so --date cannot apply"},
    {{"--headless", "--profile", "@/a.db", "--frames", "3", "--profile", "@/b.db"}, "--profile is given twice"},
    {{"--headless", "--headless"}, "--headless is given twice"},
};

TEST(CommandLine, ContradictionsAreRefusedNamingBothOptions) {
  std::string dir = kt::make_temp_dir();
  // Needed for "@/sub/../k.keys" to resolve to the key script.
  fs::create_directory(dir + "/sub");
  kt::write_file(dir + "/k.keys", "0 +SPACE\n");
  for (const Contradiction& c : contradictions) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(a.rfind('@', 0) == 0 ? dir + a.substr(1) : a);
    kt::ProgramRun run = kt::run_program(args);
    EXPECT_EQ(run.code, 2) << c.message;
    // rfind with position 0 can match only at the very start, so this asks that stderr begin with
    // the message.
    EXPECT_EQ(run.err.rfind(std::string("kentouki: ") + c.message, 0), 0u) << "wanted: " << c.message << "\nstderr:\n" << run.err;
    EXPECT_EQ(run.out, "") << c.message;
  }
  // Checked after all rows: the --dump-state row would have replaced this text had it not been
  // refused.
  EXPECT_EQ(read_file(dir + "/k.keys"), "0 +SPACE\n");
}

// A byte-order mark, as some editors save one, is no part of the text: with one before every data file
// and the key script, the run is the run without, and nothing is said about it.
TEST(ByteOrderMark, ChangesNothingInTheRun) {
  std::string home = fs::current_path().string();
  // runs[0] is the plain run, runs[1] the one with the marks.
  kt::ProgramRun runs[2];
  for (int marked = 0; marked < 2; marked++) {
    std::string dir = kt::make_temp_dir();
    fs::copy(fs::path(KT_SOURCE_DIR) / "data", fs::path(dir) / "data", fs::copy_options::recursive);
    // Linked, since it is only read. The iterator below does not follow links to folders, so the
    // marking loop never writes into the real material.
    fs::create_directory_symlink(fs::path(KT_RUN_DIR) / "material", fs::path(dir) / "material");
    // Copied in so that it gets a mark too, and so that both runs can name it by the same relative
    // path.
    kt::write_file(dir + "/stage1.keys", read_file(std::string(KT_SOURCE_DIR) + "/tests/scripts/stage1_normal.keys"));
    if (marked)
      for (const auto& f : fs::recursive_directory_iterator(dir))
        if (f.path().extension() == ".txt" || f.path().extension() == ".keys")
          replace(f.path().string(), "\xEF\xBB\xBF" + read_file(f.path().string()));
    fs::current_path(dir);
    // The fixed seed and identical arguments leave the marks as the only intended difference
    // between the runs.
    runs[marked] = kt::run_program({"--headless", "--no-draw", "--frames", "3000", "--seed", "1", "--autoplay", "4",
                                    "--keys", "stage1.keys"});
    fs::current_path(home);
  }
  // The plain run must itself succeed silently; otherwise two runs failing alike would pass the
  // comparisons below.
  EXPECT_EQ(runs[0].code, 0);
  EXPECT_EQ(runs[0].err, "");
  EXPECT_EQ(runs[1].code, runs[0].code);
  EXPECT_EQ(runs[1].out, runs[0].out);
  EXPECT_EQ(runs[1].err, runs[0].err);
}

// Messages echo at most a short, printable excerpt of what they were given.
TEST(Messages, EchoAShortPrintableExcerpt) {
  // The leading dashes make the junk look like an option when it is the only argument.
  std::string junk = "--";
  // The bytes cycle from 1 to 255 (i = 254 gives 255, i = 255 gives 1 again) and skip 0, which
  // would end a command-line argument early.
  for (int i = 0; i < 1 << 20; i++) junk += static_cast<char>(1 + i % 255);
  std::string dir = kt::make_temp_dir();
  kt::write_file(dir + "/keys", "0 +" + std::string(500000, 'A') + "\x01\x02\n");
  // The first element spells out its type because the compiler cannot deduce one from the nested
  // braces that follow.
  for (const std::vector<std::string>& args : {std::vector<std::string>{junk}, {"--headless", "--keys", dir + "/keys"},
                                              {"--seed", junk}, {"--autoplay", junk}, {"--screenshot-at", junk}}) {
    kt::ProgramRun run = kt::run_program(args);
    EXPECT_EQ(run.code, 2);
    std::string first = run.err.substr(0, run.err.find('\n'));
    // The key script's path may appear in the message and the temporary folder's length varies, so
    // its size is added to the limit of 200.
    EXPECT_LT(first.size(), 200u + dir.size()) << first.substr(0, 300);
    // unsigned char matters: as a signed char, bytes from 0x80 up would be negative and fail the
    // comparison.
    for (unsigned char ch : first) EXPECT_GE(ch, 0x20) << "a raw control byte in: " << first.substr(0, 300);
    // The dots show that the excerpt was cut, which every one of these inputs is long enough to
    // need.
    EXPECT_NE(first.find("..."), std::string::npos) << first;
  }
}

}  // namespace
