// load_assets: loading order, sheet cutting checked on real pixels, the keyboard guide table, fonts, failures.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "support/fixture_png.h"
#include "game_support/game_harness.h"

namespace {

namespace fs = std::filesystem;

// A run folder with our data and no material at all.
std::string run_folder_with_data() {
  std::string dir = kt::make_temp_dir();
  // Copied into a temporary folder, so a test can add or remove files without touching the source
  // tree.
  fs::copy(fs::path(KT_SOURCE_DIR) / "data", fs::path(dir) / "data", fs::copy_options::recursive);
  return dir;
}

// Cell colours: the cell's top-left pixel and the rest of the cell differ, so a cut one pixel off shows.
uint32_t corner_colour(int sheet, int cell) { return 0xFF000000u | (uint32_t)(sheet * 16 + cell) << 16 | 0x0101; }
// Sheet 6, cell 0 gives 96, or 0x60: corner 0x600101 and body 0x806000, alpha aside. The number
// fills one byte, so sheet * 16 + cell must stay below 256; the lowest byte, 1 or 0, keeps corner
// and body apart whatever the cell.
uint32_t body_colour(int sheet, int cell) { return 0xFF000000u | (uint32_t)(sheet * 16 + cell) << 8 | 0x800000; }

void write_sheet(const std::string& path, int sheet, int across, int down, int cw, int ch) {
  int w = across * cw, h = down * ch;
  std::vector<uint32_t> px(w * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Counts row by row: with four cells of 144 x 96 across, pixel (150, 100) is in row 1,
      // column 1, so in cell 5.
      int cell = (y / ch) * across + x / cw;
      bool corner = x % cw == 0 && y % ch == 0;
      px[y * w + x] = corner ? corner_colour(sheet, cell) : body_colour(sheet, cell);
    }
  kt::write_png(path, w, h, px);
}

// Draws the image at (100, 100) on a cleared back buffer and checks its corners and its size.
void expect_cell(int image, int w, int h, uint32_t corner, uint32_t body, const char* what) {
  clear_screen();
  draw_image(100, 100, image, 0);
  EXPECT_EQ(platform_back_pixel(100, 100), corner & 0xFFFFFF) << what;
  EXPECT_EQ(platform_back_pixel(101, 100), body & 0xFFFFFF) << what;
  EXPECT_EQ(platform_back_pixel(100 + w - 1, 100 + h - 1), body & 0xFFFFFF) << what;
  // These two pixels lie just past the cell and must still hold the cleared black.
  EXPECT_EQ(platform_back_pixel(100 + w, 100), 0u) << what << ": wider than its cell";
  EXPECT_EQ(platform_back_pixel(100, 100 + h), 0u) << what << ": taller than its cell";
}

class LoadAssets : public ::testing::Test {
 protected:
  // GoogleTest runs this after a failed ASSERT as well, so a game left running by one test does
  // not reach the next.
  void TearDown() override { kt::stop_game(); }
};

TEST_F(LoadAssets, SheetsAreCutIntoTheRightCells) {
  std::string dir = run_folder_with_data();
  const char* sheets[8] = {"$Fighter_1", "$Fighter_2", "$Fighter_3", "$Fighter_4",
                           "$Fighter_10", "$Fighter_11", "$Fighter_20", "$Fighter_40"};
  // k is both the sheet's number in its colours and its place in fighter_frames: the frame is k *
  // 16 + cell.
  for (int k = 0; k < 8; k++)
    write_sheet(dir + "/material/graphic/player/" + sheets[k] + ".png", k, 4, 4, 144, 96);
  write_sheet(dir + "/material/graphic/c/c.png", 0, 26, 2, 14, 20);
  ASSERT_TRUE(kt::start_game(1, dir));

  // 96 = 6 * 16 + 0 is the first cell of $Fighter_20; 44 = 2 * 16 + 12 starts the last row of
  // $Fighter_3, and 127 = 7 * 16 + 15 ends $Fighter_40.
  expect_cell(fighter_frames[96], 144, 96, corner_colour(6, 0), body_colour(6, 0), "fighter_frames[96]");
  expect_cell(fighter_frames[44], 144, 96, corner_colour(2, 12), body_colour(2, 12), "fighter_frames[44]");
  expect_cell(fighter_frames[127], 144, 96, corner_colour(7, 15), body_colour(7, 15), "fighter_frames[127]");
  expect_cell(fighter_frames[5], 144, 96, corner_colour(0, 5), body_colour(0, 5), "fighter_frames[5]");
  // c.png: cell index = row * 26 + column, so the sheet's "cell" numbers run 0..51.
  expect_cell(img_letter_target[0], 14, 20, corner_colour(0, 0), body_colour(0, 0), "img_letter_target[0]");
  // The targets come from the upper row and these from the lower: 1 * 26 + 25 = 51.
  expect_cell(img_letter[25], 14, 20, corner_colour(0, 51), body_colour(0, 51), "img_letter[25]");
  expect_cell(img_letter[0], 14, 20, corner_colour(0, 26), body_colour(0, 26), "img_letter[0]");
}

TEST_F(LoadAssets, KeyGuideTable) {
  std::string dir = run_folder_with_data();
  // Each icon is filled with its own index as colour, so a drawn pixel tells which file an entry
  // holds.
  for (int i = 0; i < 26; i++)
    kt::write_png(dir + "/material/graphic/key/icon" + std::to_string(110 + i) + ".png", 24, 24,
                  std::vector<uint32_t>(24 * 24, 0xFF000000u | (uint32_t)i));
  ASSERT_TRUE(kt::start_game(1, dir));
  // Screen positions of A..Z on the guide.
  const int x[26] = {208, 312, 264, 256, 248, 280, 304, 328, 368, 352, 376, 400, 360,
                     336, 392, 416, 200, 272, 232, 296, 344, 288, 224, 240, 320, 216};
  // The positions follow the QWERTY rows at y 300, 324 and 348: Q starts at x 200, A at 208 and Z
  // at 216, and the keys within a row are 24 pixels apart, an icon's width.
  const int y[26] = {324, 348, 348, 324, 300, 324, 324, 324, 300, 324, 324, 324, 348,
                     348, 300, 300, 300, 300, 324, 300, 300, 348, 300, 348, 300, 348};
  for (int i = 0; i < 26; i++) {
    const KeyGuideEntry& k = key_guide[i];
    EXPECT_EQ(k.letter, i);
    EXPECT_EQ(k.width, 24);
    EXPECT_EQ(k.height, 24);
    EXPECT_EQ(k.x, x[i]) << (char)('A' + i);
    EXPECT_EQ(k.y, y[i]) << (char)('A' + i);
    clear_screen();
    draw_image(0, 0, k.image, 0);
    EXPECT_EQ(platform_back_pixel(0, 0), (unsigned)i) << "entry " << i << " holds the wrong icon";
  }
}

// Every file load_assets asks for, in its order, as "op path".
std::vector<std::string> expected_loads() {
  std::vector<std::string> out;
  auto img = [&](const std::string& p) { out.push_back("load_image ./material/graphic/" + p); };
  auto cells = [&](const std::string& p) { out.push_back("load_image_cells ./material/graphic/" + p); };
  auto snd = [&](const std::string& p) { out.push_back("load_sound ./material/" + p); };
  for (const char* p : {"title/title_logo.png", "title/title_logo0.png", "title/rava-pic003.jpg",
                        "title/title_bg_wide.jpg", "bg/rava-battlebg009.jpg", "bg/field_morning.jpg",
                        "bg/field_autumn.jpg", "bg/field_winter.jpg", "bg/timer.png", "enemy/gauge.png", "enemy/gauge2.png"})
    img(p);
  for (const char* n : {"1", "2", "3", "4", "10", "11", "20", "40"}) cells(std::string("player/$Fighter_") + n + ".png");
  for (const char* p : {"cv/「ぐああっ！」.ogg", "cv/「ぐっ！」.ogg", "cv/「ぐああーーっ！」.ogg", "cv/ooooo.wav"}) snd(p);
  cells("c/c.png");
  img("c/c0.png");
  for (int i = 110; i <= 135; i++) img("key/icon" + std::to_string(i) + ".png");
  // vq4_bom003.wav is expected twice, once for each of the two handles that the test below
  // compares.
  for (const char* p : {"bgm/v-orm_Thread.ogg", "se/vq4_bom003.wav", "se/vq4_lightning000.wav",
                        "se/もふぺん効果音素材集013回復・パワーアップ_パワーアップ熱血.wav", "se/vq4_bom004.wav",
                        "se/vq4_bom003.wav", "se/gun01.wav", "se/fire02.wav", "se/freeze08.wav", "se/vq4_bom002.wav",
                        "se/miss.wav", "se/word.wav"})
    snd(p);
  for (int k = 0; k < 8; k++) snd("se/strike" + std::to_string(k) + ".wav");
  for (const char* p : {"se/strike_sword.wav", "se/attack_rush.wav", "se/attack_slam.wav", "se/ink_burst.wav",
                        "cv/hurt_long.ogg", "cv/hurt_short.ogg", "cv/defeat.ogg"})
    snd(p);
  for (const char* p : {"title", "battle_early", "battle_late", "boss", "words"})
    out.push_back(std::string("load_music ./material/bgm/") + p + ".ogg");
  for (const char* p : {"bgm/victory.ogg", "bgm/defeat.ogg"}) snd(p);
  return out;
}

TEST_F(LoadAssets, LoadsEverythingInOrderAndRunsOnWithoutMaterial) {
  std::string dir = run_folder_with_data();
  // Only these two sounds exist in the folder, so their loads must not be among the problems
  // counted below.
  kt::write_file(dir + "/material/se/vq4_bom003.wav", "RIFF");
  kt::write_file(dir + "/material/se/fire02.wav", "RIFF");
  ASSERT_TRUE(kt::start_game(1, dir));

  std::vector<std::string> loads;
  // The log is cut down to the four loading calls; the enemy_flash pictures are left out, so their
  // place in the order is not checked.
  for (const PlatformCall& c : platform_calls())
    if ((c.op == "load_image" || c.op == "load_image_cells" || c.op == "load_sound" || c.op == "load_music") &&
        c.text.find("/enemy_flash/") == std::string::npos)
      loads.push_back(c.op + " " + c.text);
  std::vector<std::string> expected = expected_loads();
  // Stops the test when too few loads were made, since the slice and the indexing below would run
  // past the end.
  ASSERT_GE(loads.size(), expected.size() + ENEMY_KINDS);
  EXPECT_EQ(std::vector<std::string>(loads.begin(), loads.begin() + expected.size()), expected);
  // Then one picture per enemy file, in file order.
  for (int i = 0; i < ENEMY_KINDS; i++) EXPECT_EQ(loads[expected.size() + i].rfind("load_image ./material/graphic/enemy/", 0), 0u) << i;
  EXPECT_EQ(loads.size(), expected.size() + ENEMY_KINDS);

  // Two independent handles of the same file.
  EXPECT_GE(snd_bom003, 0);
  EXPECT_GE(snd_enemy_default, 0);
  EXPECT_NE(snd_bom003, snd_enemy_default);
  // The element sounds exist before the enemy files are read.
  EXPECT_EQ(enemy_templates[1].attack_sound, snd_fire02);
  EXPECT_EQ(enemy_templates[0].attack_sound, snd_enemy_default);

  // One line per missing file: every load above except the two sound files written, counted once.
  int missing_files = (int)expected.size() - 1 /* bom003 twice */ - 2 /* written */ + ENEMY_KINDS;
  // expected_loads has 85 entries: 84 different files, less the 2 written, makes 82, plus one
  // picture per enemy kind. Equality also means that neither the data files nor the skipped
  // enemy_flash loads may add a problem.
  EXPECT_EQ((int)load_problems.size(), missing_files);
  for (const LoadProblem& p : load_problems) {
    EXPECT_EQ(p.text.rfind("cannot load ", 0), 0u) << p.text;
    EXPECT_NE(p.text.find(": No such file or directory"), std::string::npos) << "says why: " << p.text;
    EXPECT_TRUE(p.kind == PROBLEM_PICTURE || p.kind == PROBLEM_SOUND) << p.text;
  }
  // A failed load leaves a negative handle, and so do the frames of a sheet that could not be cut.
  EXPECT_LT(img_battle_bg, 0);
  EXPECT_LT(fighter_frames[0], 0);
  EXPECT_TRUE(kt::frame());  // the game runs on
}

TEST_F(LoadAssets, ColoursAndFonts) {
  ASSERT_TRUE(kt::start_game(1, run_folder_with_data()));
  // Sizes by width (the face is monospaced, half-width glyphs are half the size wide), type by its pixels:
  // only the antialiased font leaves grey between the white glyph and its black outline.
  struct {
    int font, width;
    bool antialiased;
    const char* name;
  } fonts[3] = {{font_main, 16, false, "font_main"}, {font_menu, 20, true, "font_menu"}, {font_small, 10, false, "font_small"}};
  for (auto& f : fonts) {
    // Two half-width glyphs add up to the font's size, so 16, 20 and 10 are the sizes themselves.
    EXPECT_EQ(text_width("WA", 2, f.font), f.width) << f.name;
    clear_screen();
    draw_text(10, 10, "WA", colour_white, f.font, 0);
    bool grey = false, white = false;
    // The window covers 8..33 on both axes, starting two pixels above and left of the text to take
    // in the outline.
    for (int y = 8; y < 34; y++)
      for (int x = 8; x < 34; x++) {
        unsigned px = platform_back_pixel(x, y);
        white = white || px == 0xFFFFFF;
        grey = grey || (px != 0 && px != 0xFFFFFF);
      }
    EXPECT_TRUE(white) << f.name;
    // Tested both ways: grey in font_main or font_small fails just as its absence from font_menu
    // does.
    EXPECT_EQ(grey, f.antialiased) << f.name;
  }
  const int* colours[5] = {&colour_white, &colour_green, &colour_blue, &colour_red, &colour_near_black};
  const int rgb[5][3] = {{255, 255, 255}, {55, 255, 55}, {55, 55, 255}, {255, 55, 55}, {10, 10, 10}};
  for (int i = 0; i < 5; i++) {
    clear_screen();
    draw_rect(0, 0, 4, 4, *colours[i], 1);
    // Packed as 0xRRGGBB: the green {55, 255, 55} is expected as 0x37FF37.
    EXPECT_EQ(platform_back_pixel(1, 1), (unsigned)(rgb[i][0] << 16 | rgb[i][1] << 8 | rgb[i][2])) << i;
  }
  // Our data as read.
  EXPECT_GT(player_max_hp, 0);
  EXPECT_GT(group_templates[39].count, 0);
}

TEST_F(LoadAssets, MissingDataFileStopsStartUp) {
  std::string dir = run_folder_with_data();
  fs::remove(fs::path(dir) / "data/enemy_group_data/group17.txt");
  // Missing pictures and sounds only leave notes, as the test of the loading order shows, but one
  // absent data file makes the start fail.
  EXPECT_FALSE(kt::start_game(1, dir));
  // The last problem noted must be this one, with the path as the game asks for it, relative to
  // the run folder.
  EXPECT_EQ(load_problems.back().text, "cannot read data file ./data/enemy_group_data/group17.txt (No such file or directory)");
  EXPECT_EQ(load_problems.back().kind, PROBLEM_DATA_FILE);
}

}  // namespace
