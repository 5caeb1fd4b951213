// Broken pictures and sounds: --check-data decodes every one in full, the music to its end, and names
// each that does not decode with the reason; a normal run names it too and starts without it: a file
// cut short as it is loaded, a picture whose data is damaged as it is first drawn.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "game_support/game_harness.h"

namespace {

namespace fs = std::filesystem;

const std::string MUSIC = "material/bgm/v-orm_Thread.ogg";
const std::string BACKGROUND = "material/graphic/bg/rava-battlebg009.jpg";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG that is only a header claiming its size: refused before anything would be decoded.
std::string png_header(unsigned w, unsigned h) {
  std::string out = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (unsigned v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
  return out + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

struct Broken {
  const char* name;
  std::string file;                                         // under the run folder
  std::function<std::string(const std::string&)> damage;  // the file's new bytes from its old ones
  const char* message;                                      // a line of the report
};

const Broken broken[] = {
    {"random bytes as the music", MUSIC,
     [](const std::string& b) {
       std::string out(b.size(), '\0');
       unsigned x = 12345;
       for (char& ch : out) ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
       return out;
     },
     "cannot load sound ./material/bgm/v-orm_Thread.ogg: cannot decode it ("},
    {"music cut to 4 KB", MUSIC, [](const std::string& b) { return b.substr(0, 4096); },
     "cannot load sound ./material/bgm/v-orm_Thread.ogg: cut short (its last Ogg page is not whole)"},
    {"music without its last page", MUSIC, [](const std::string& b) { return b.substr(0, b.rfind("OggS")); },
     "cannot load sound ./material/bgm/v-orm_Thread.ogg: cut short (its stream never ends)"},
    {"music with a byte changed", MUSIC,
     [](const std::string& b) {
       std::string out = b;
       out[b.size() / 2] ^= 0x10;
       return out;
     },
     "cannot load sound ./material/bgm/v-orm_Thread.ogg: damaged (Ogg page "},
    {"empty WAV", "material/se/miss.wav", [](const std::string&) { return std::string(); },
     "cannot load sound ./material/se/miss.wav: an empty file"},
    {"WAV cut in half", "material/se/gun01.wav", [](const std::string& b) { return b.substr(0, b.size() / 2); },
     "cannot load sound ./material/se/gun01.wav: cannot decode it ("},
    {"JPEG cut in half", BACKGROUND, [](const std::string& b) { return b.substr(0, b.size() / 2); },
     "cannot load picture ./material/graphic/bg/rava-battlebg009.jpg: cut short (the JPEG's data stops before its end)"},
    {"PNG cut in half", "material/graphic/c/c.png", [](const std::string& b) { return b.substr(0, b.size() / 2); },
     "cannot load picture ./material/graphic/c/c.png: cut short (the PNG's data stops before its end)"},
    // The fighter, whom the battle's first frame draws.
    {"PNG with a byte of its pixels changed", "material/graphic/player/$Fighter_20.png",
     [](const std::string& b) {
       std::string out = b;
       out[b.size() / 2] ^= 0x10;
       return out;
     },
     "cannot load picture ./material/graphic/player/$Fighter_20.png: damaged picture ("},
    // Far larger than its place needs: only memory, and time to decode it.
    {"a key cap of 4096x4096", "material/graphic/key/icon110.png", [](const std::string&) { return png_header(4096, 4096); },
     "cannot load picture ./material/graphic/key/icon110.png: 4096x4096 pixels, more than the 96x96 allowed"},
    {"an enemy of 4096x4096", "material/graphic/enemy/kappa.png", [](const std::string&) { return png_header(4096, 4096); },
     "cannot load picture ./material/graphic/enemy/kappa.png (named by ./data/enemy_data/enemy03.txt line 8): 4096x4096 "
     "pixels, more than the 1280x960 allowed"},
};

void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

class BrokenMaterial : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenMaterial, IsNamedWithItsReason) {
  const Broken& c = GetParam();
  std::string home = fs::current_path().string();
  std::string dir = kt::make_temp_dir();
  fs::copy(fs::path(KT_SOURCE_DIR) / "data", fs::path(dir) / "data", fs::copy_options::recursive);
  // Our material, each file linked, so the one damaged can be put in place of its link.
  fs::path material = fs::path(KT_RUN_DIR) / "material";
  for (const auto& f : fs::recursive_directory_iterator(material)) {
    fs::path to = fs::path(dir) / "material" / fs::relative(f.path(), material);
    if (f.is_directory()) fs::create_directories(to);
    else fs::create_symlink(f.path(), to);
  }
  std::string path = dir + "/" + c.file, bytes = read_file(path);
  ASSERT_FALSE(bytes.empty()) << path;
  fs::remove(path);
  kt::write_file(path, c.damage(bytes));
  fs::current_path(dir);
  kt::ProgramRun check = kt::run_program({"--check-data"});
  kt::ProgramRun run = kt::run_program({"--headless", "--stage", "1", "--frames", "2"});
  fs::current_path(home);

  EXPECT_EQ(check.code, 1);
  EXPECT_EQ(check.out.rfind(c.message, 0), 0u) << "wanted the one line: " << c.message << "\nreport:\n" << check.out;
  EXPECT_EQ(check.out.find('\n'), check.out.size() - 1) << "one problem only:\n" << check.out;
  EXPECT_EQ(run.code, 0) << run.err;
  // A normal run decodes no sound (headless), but every picture it draws.
  if (std::string(c.message).rfind("cannot load picture", 0) == 0) {
    EXPECT_NE(run.err.find(std::string("kentouki: ") + c.message), std::string::npos) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenMaterial, ::testing::ValuesIn(broken), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!isalnum((unsigned char)ch)) ch = '_';
  return name;
});

}  // namespace
