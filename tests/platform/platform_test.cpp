// The platform's contracts checked on real pixels of the headless device.
#include <cstring>

#include "platform/key_codes.h"
#include "support/fixture_png.h"
#include "support/harness.h"

namespace {

constexpr unsigned RED = 0xFF0000, GREEN = 0x00FF00, BLACK = 0;

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kt::start_platform(7));
    dir = kt::make_temp_dir();
    clear_screen();
  }
  void TearDown() override { platform_end(); }
  unsigned px(int x, int y) { return platform_back_pixel(x, y); }
  std::string dir;
};

TEST_F(PlatformTest, RectanglesExcludeRightAndBottomEdges) {
  draw_rect(10, 10, 20, 15, make_colour(255, 0, 0), 1);
  EXPECT_EQ(px(10, 10), RED);
  EXPECT_EQ(px(19, 14), RED);
  EXPECT_EQ(px(20, 14), BLACK);
  EXPECT_EQ(px(19, 15), BLACK);
  EXPECT_EQ(px(9, 10), BLACK);

  draw_rect(30, 30, 40, 35, make_colour(0, 255, 0), 0);
  EXPECT_EQ(px(30, 30), GREEN);
  EXPECT_EQ(px(39, 34), GREEN);
  EXPECT_EQ(px(35, 32), BLACK) << "an outline leaves the inside alone";
  EXPECT_EQ(px(40, 34), BLACK);
  EXPECT_EQ(px(39, 35), BLACK);

  draw_rect(50, 50, 50, 60, make_colour(255, 0, 0), 1);  // empty: nothing drawn
  EXPECT_EQ(px(50, 55), BLACK);
}

TEST_F(PlatformTest, BlendStaysInForceUntilSetBack) {
  set_blend(DX_BLENDMODE_ALPHA, 128);
  draw_rect(0, 0, 10, 10, make_colour(255, 255, 255), 1);
  draw_rect(20, 0, 30, 10, make_colour(255, 255, 255), 1);
  set_blend(DX_BLENDMODE_NOBLEND, 0);
  draw_rect(40, 0, 50, 10, make_colour(255, 255, 255), 1);
  for (int x : {5, 25}) {
    unsigned r = px(x, 5) >> 16;
    EXPECT_NEAR(static_cast<int>(r), 128, 2) << "x=" << x;
  }
  EXPECT_EQ(px(45, 5), 0xFFFFFFu);
}

TEST_F(PlatformTest, ImagesCellsAndStretching) {
  // 4x2 picture: left half red, right half green, bottom row half-transparent blue.
  std::vector<uint32_t> pixels = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
                                  0x800000FF, 0x800000FF, 0x800000FF, 0x800000FF};
  kt::write_png(dir + "/p.png", 4, 2, pixels);
  int img = load_image((dir + "/p.png").c_str());
  ASSERT_GE(img, 0);
  int w = -5, h = -5;
  image_size(img, &w, &h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);

  draw_image_stretched(100, 100, 108, 104, img, 0);  // doubled
  EXPECT_EQ(px(100, 100), RED);
  EXPECT_EQ(px(103, 101), RED);
  EXPECT_EQ(px(104, 101), GREEN);
  EXPECT_EQ(px(107, 101), GREEN);
  EXPECT_EQ(px(108, 101), BLACK);
  EXPECT_EQ(px(104, 104), BLACK);

  draw_image(200, 200, img, 1);  // transparent flag honours the picture's alpha
  unsigned b = px(200, 201) & 255;
  EXPECT_NEAR(static_cast<int>(b), 128, 2);
  draw_image(300, 200, img, 0);  // opaque
  EXPECT_EQ(px(300, 201) & 255, 255u);

  int cells[4];
  ASSERT_EQ(load_image_cells((dir + "/p.png").c_str(), 4, 2, 2, 2, 1, cells), 0);
  draw_image(400, 400, cells[1], 0);  // row 0, column 1: green
  draw_image(410, 400, cells[0], 0);
  EXPECT_EQ(px(400, 400), GREEN);
  EXPECT_EQ(px(410, 400), RED);
  image_size(cells[3], &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
}

TEST_F(PlatformTest, InvalidHandlesDrawAndPlayNothing) {
  int missing = load_image((dir + "/none.png").c_str());
  EXPECT_EQ(missing, INVALID_HANDLE);
  int w = 11, h = 12;
  image_size(missing, &w, &h);
  EXPECT_EQ(w, 11) << "outputs stay as they were";
  EXPECT_EQ(h, 12);
  int cells[16];
  EXPECT_NE(load_image_cells((dir + "/none.png").c_str(), 16, 4, 4, 144, 96, cells), 0);
  for (int c : cells) EXPECT_EQ(c, INVALID_HANDLE);
  for (int handle : {-1, 0, 12345}) {  // no image or sound loaded yet: 0 is no handle either
    draw_image(0, 0, handle, 1);
    draw_image_stretched(0, 0, 640, 480, handle, 0);
    play_sound(handle, DX_PLAYTYPE_BACK, 1);
  }
  for (int font : {-1, 12345}) draw_text(0, 0, "A", make_colour(255, 255, 255), font, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(px(x, y), BLACK);
  EXPECT_EQ(load_sound((dir + "/none.wav").c_str(), 3), INVALID_HANDLE);
}

TEST_F(PlatformTest, EachSoundRotatesThroughItsThreeCopies) {
  kt::write_file(dir + "/a.wav", "RIFF");
  kt::write_file(dir + "/b.wav", "RIFF");
  int a = load_sound((dir + "/a.wav").c_str(), 3);
  int b = load_sound((dir + "/b.wav").c_str(), 3);
  ASSERT_GE(a, 0);
  ASSERT_NE(a, b);
  std::vector<int> copies;
  for (int i = 0; i < 4; ++i) {
    play_sound(a, DX_PLAYTYPE_BACK, 1);
    copies.push_back(platform_last_sound_copy(a));
  }
  EXPECT_EQ(copies, (std::vector<int>{0, 1, 2, 0}));
  play_sound(b, DX_PLAYTYPE_BACK, 1);
  EXPECT_EQ(platform_last_sound_copy(b), 0) << "each handle owns its own copies";
}

TEST_F(PlatformTest, CopiesStartedInOneFrameSoundAsLoudAsTheSquareRootOfTheirNumber) {
  kt::write_file(dir + "/a.wav", "RIFF");
  kt::write_file(dir + "/b.wav", "RIFF");
  int a = load_sound((dir + "/a.wav").c_str(), 3);
  int b = load_sound((dir + "/b.wav").c_str(), 3);
  char keys[256];
  key_snapshot(keys);
  kt::clear_calls();
  // A fourth start takes a copy already started in this frame.
  for (int i = 0; i < 4; ++i) play_sound(a, DX_PLAYTYPE_BACK, 1);
  play_sound(b, DX_PLAYTYPE_BACK, 1);
  key_snapshot(keys);
  play_sound(a, DX_PLAYTYPE_BACK, 1);
  std::vector<int> volumes;
  for (const auto& c : kt::calls_of("play_sound")) volumes.push_back(c.v[4]);
  // 128 / sqrt(n) for each of n copies in phase: one, two, then three copies of a; b on its own; a
  // again in the next frame.
  EXPECT_EQ(volumes, (std::vector<int>{128, 91, 74, 74, 128, 128}));
}

TEST_F(PlatformTest, TextWidthsOfTheGothicFace) {
  int menu = create_font(20, DX_FONTTYPE_ANTIALIASING_EDGE);
  int main = create_font(-1, DX_FONTTYPE_EDGE);
  EXPECT_EQ(text_width("PRACTICE", 8, menu), 80);
  const char* start = "戦闘開始";
  EXPECT_EQ(text_width(start, static_cast<int>(std::strlen(start)), main), 64);
  EXPECT_EQ(text_width_default(start, static_cast<int>(std::strlen(start))), 64);
  EXPECT_EQ(text_width("PRACTICE", 4, menu), 40) << "only the given bytes count";
}

TEST_F(PlatformTest, OutlinedTextHasABlackEdgeAndPlainTextHasNone) {
  int edge = create_font(-1, DX_FONTTYPE_EDGE);
  draw_rect(0, 0, 200, 40, make_colour(0, 0, 255), 1);
  draw_text(10, 10, "H", make_colour(255, 255, 255), edge, 0);
  draw_text_default(60, 10, "H", make_colour(255, 255, 255));
  auto count = [&](int x0, unsigned colour) {
    int n = 0;
    for (int y = 5; y < 35; ++y)
      for (int x = x0 - 5; x < x0 + 20; ++x) n += px(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(10, 0xFFFFFF), 10);
  EXPECT_GT(count(10, BLACK), 10);
  EXPECT_GT(count(60, 0xFFFFFF), 10);
  EXPECT_EQ(count(60, BLACK), 0);
}

TEST_F(PlatformTest, SeededRandomIsRepeatableAndCoversItsRange) {
  std::vector<int> first, seen(8, 0);
  for (int i = 0; i < 400; ++i) {
    int v = random_upto(7);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 7);
    seen[v]++;
    if (i < 20) first.push_back(v);
  }
  for (int n : seen) EXPECT_GT(n, 20);
  EXPECT_EQ(random_upto(0), 0);
  platform_end();
  ASSERT_TRUE(kt::start_platform(7));
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) again.push_back(random_upto(7));
  EXPECT_EQ(first, again);
}

TEST_F(PlatformTest, ScriptedKeysReachTheirFrame) {
  platform_key_event(1, KEY_A, true);
  platform_key_event(3, KEY_A, false);
  char keys[256];
  std::vector<int> a;
  for (int f = 0; f < 4; ++f) {
    key_snapshot(keys);
    a.push_back(keys[KEY_A]);
  }
  EXPECT_EQ(a, (std::vector<int>{0, 1, 1, 0}));
  // Given out of order, events still come in frame order; those of one frame in the order given.
  platform_key_event(7, KEY_S, true);
  platform_key_event(5, KEY_S, false);
  platform_key_event(5, KEY_S, true);
  platform_key_event(6, KEY_S, false);
  a.clear();
  for (int f = 4; f < 8; ++f) {
    key_snapshot(keys);
    a.push_back(keys[KEY_S]);
  }
  EXPECT_EQ(a, (std::vector<int>{0, 1, 0, 1}));
}

// The shell's end-of-run work (state dump, summary, exit code) hangs on ended() coming once, last.
TEST_F(PlatformTest, TheFrameLoopRunsFramesUntilOneSaysStopThenEndsOnce) {
  static int frames, ended, frames_when_ended;
  frames = ended = frames_when_ended = 0;
  platform_run([] { return ++frames < 3; },
               [] {
                 ended++;
                 frames_when_ended = frames;
               });
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(frames_when_ended, 3);
}

TEST_F(PlatformTest, PicturesAreRefusedBeforeTheyAreDecoded) {
  // A PNG header alone is enough to be judged: nothing that large is ever decoded.
  auto bytes = [](std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
  };
  std::string png_header = bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  kt::write_file(dir + "/huge.png", png_header + bytes({0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 2, 0, 0, 0, 0, 0, 0, 0}));
  // SOI, an APP0 segment to walk past, then a frame 16 high and 5000 wide.
  kt::write_file(dir + "/wide.jpg", bytes({0xff, 0xd8, 0xff, 0xe0, 0, 4, 'a', 'b', 0xff, 0xc0, 0, 0x11, 8, 0, 16, 0x13,
                                           0x88, 3}));
  kt::write_file(dir + "/pic.gif", "GIF89a\x01\0\x01\0\0\0\0;");
  kt::write_png(dir + "/sheet.png", 20, 2, std::vector<uint32_t>(40, 0xFFFF0000));
  const std::string whole = kt::png_bytes(8, 8, std::vector<uint32_t>(64, 0xFFFF0000));
  kt::write_file(dir + "/short.png", whole.substr(0, whole.size() - 6));  // IEND's length and type only
  struct {
    std::string path;
    const char* why;
  } cases[] = {
      {dir + "/huge.png", "30000x30000 pixels, more than the 4096x4096 allowed"},
      {dir + "/wide.jpg", "5000x16 pixels, more than the 4096x4096 allowed"},
      {dir + "/pic.gif", "not a PNG or JPEG picture"},
      {dir, "a folder, not a file"},
      {"/dev/zero", "not a regular file"},
      {dir + "/none.png", "No such file or directory"},
      {dir + "/short.png", "cut short (the PNG's data stops before its end)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(load_image(c.path.c_str()), INVALID_HANDLE) << c.path;
    EXPECT_EQ(std::string(last_load_error()), c.why) << c.path;
  }
  int cells[1];
  EXPECT_EQ(load_image_cells((dir + "/sheet.png").c_str(), 1, 1, 1, 2, 1, cells), -1) << "20x2 for one 2x1 cell";
  EXPECT_EQ(std::string(last_load_error()), "20x2 pixels, more than the 8x4 allowed");
  EXPECT_EQ(load_image_cells((dir + "/sheet.png").c_str(), 1, 1, 1, 5, 1, cells), 0) << "up to 4 times the cells";
  EXPECT_EQ(std::string(last_load_error()), "");
  EXPECT_EQ(load_image_within((dir + "/sheet.png").c_str(), 19, 2), INVALID_HANDLE) << "a place's own limit";
  EXPECT_EQ(std::string(last_load_error()), "20x2 pixels, more than the 19x2 allowed");
}

// A picture is read and judged as it is loaded, decoded only when first drawn, or ahead in the sleeps
// once asked; a file that changed in between is named and draws nothing. Decoding at load (--classic's
// way) refuses a damaged one at once.
TEST_F(PlatformTest, PicturesAreDecodedWhenFirstDrawnOrAhead) {
  kt::write_png(dir + "/red.png", 4, 2, std::vector<uint32_t>(8, 0xFFFF0000));
  kt::write_png(dir + "/green.png", 4, 4, std::vector<uint32_t>(16, 0xFF00FF00));
  kt::write_png(dir + "/blue.png", 2, 2, std::vector<uint32_t>(4, 0xFF0000FF));
  const int red = load_image((dir + "/red.png").c_str());
  int cells[4];
  ASSERT_EQ(load_image_cells((dir + "/green.png").c_str(), 4, 2, 2, 2, 2, cells), 0);
  const int blue = load_image((dir + "/blue.png").c_str());
  ASSERT_GE(red, 0);
  ASSERT_GE(blue, 0);
  EXPECT_EQ(platform_pictures_decoded(), 0);
  int w = 0, h = 0;
  image_size(cells[3], &w, &h);
  EXPECT_EQ(w * 10 + h, 22) << "sizes come from the header";

  draw_image(0, 0, cells[0], 0);
  draw_image(2, 0, cells[3], 0);
  EXPECT_EQ(px(0, 0), GREEN);
  EXPECT_EQ(px(3, 1), GREEN);
  EXPECT_EQ(platform_pictures_decoded(), 1) << "a sheet's cells share one decoded picture";

  // Replaced by a picture of another size before it is first drawn: said once, and nothing drawn.
  kt::write_png(dir + "/red.png", 3, 3, std::vector<uint32_t>(9, 0xFFFF0000));
  testing::internal::CaptureStderr();
  draw_image(10, 10, red, 0);
  draw_image(10, 10, red, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(px(10, 10), BLACK);
  EXPECT_EQ(said, "kentouki: cannot load picture " + dir + "/red.png: its size is not the one it had when loaded\n");

  sleep_ms(1000);
  EXPECT_EQ(platform_pictures_decoded(), 1) << "nothing ahead before it is asked for";
  decode_ahead();
  sleep_ms(0);
  EXPECT_EQ(platform_pictures_decoded(), 1) << "no room in a sleep of no time";
  sleep_ms(1000);
  EXPECT_EQ(platform_pictures_decoded(), 2) << "the blue one, ahead; the changed one stays refused";
  draw_image(20, 20, blue, 0);
  EXPECT_EQ(px(21, 21), 0x0000FFu);

  platform_end();
  std::string damaged = kt::png_bytes(4, 4, std::vector<uint32_t>(16, 0xFF00FF00));
  damaged[damaged.size() - 20] ^= 0x10;  // in the pixels' chunk, whose checksum no longer matches
  kt::write_file(dir + "/damaged.png", damaged);
  PlatformOptions po;
  po.headless = true;
  po.decode_at_load = true;
  platform_configure(po);
  ASSERT_EQ(platform_init(), PLATFORM_OK);
  EXPECT_GE(load_image((dir + "/blue.png").c_str()), 0);
  EXPECT_EQ(platform_pictures_decoded(), 1) << "decoded as it was loaded";
  EXPECT_EQ(load_image((dir + "/damaged.png").c_str()), INVALID_HANDLE);
  EXPECT_EQ(std::string(last_load_error()).rfind("damaged picture (", 0), 0u) << last_load_error();
}

// Whole files come back byte for byte whatever their size beside the 64 KB steps the reader grows by, and
// the bound holds to the byte.
TEST_F(PlatformTest, RegularFilesAreReadWholeAndWithinTheirBound) {
  for (size_t size : {0, 1, 700, 65535, 65536, 65537, 200000}) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; i++) text[i] = static_cast<char>('a' + i * 7 % 26);
    const std::string path = dir + "/file" + std::to_string(size);
    kt::write_file(path, text);
    std::string bytes, why;
    EXPECT_TRUE(read_regular_file(path.c_str(), static_cast<long>(size), bytes, why)) << size << ": " << why;
    EXPECT_TRUE(bytes == text) << size << " bytes, read " << bytes.size();
    if (size == 0) continue;
    EXPECT_FALSE(read_regular_file(path.c_str(), static_cast<long>(size) - 1, bytes, why)) << size;
    EXPECT_EQ(why, "larger than " + std::to_string(size - 1) + " bytes") << size;
    EXPECT_TRUE(bytes.empty()) << size;
  }
}

// All pictures held at once stay within a budget: past it a picture is refused, before it is decoded,
// and what is freed (a refused sheet, an ended platform) is counted back.
TEST_F(PlatformTest, PicturesHeldStayWithinTheirBudget) {
  std::string one_mb = dir + "/one_mb.png";  // 512x512, 4 bytes a pixel
  kt::write_png(one_mb, 512, 512, std::vector<uint32_t>(512 * 512, 0xFF336699));
  platform_set_picture_budget(3L << 20);
  EXPECT_GE(load_image(one_mb.c_str()), 0);
  int cells[1];
  EXPECT_EQ(load_image_cells(one_mb.c_str(), 1, 1, 1, 600, 1, cells), -1) << "decoded, then too small for its cells";
  EXPECT_GE(load_image(one_mb.c_str()), 0);
  EXPECT_EQ(load_image_cells(one_mb.c_str(), 1, 1, 1, 512, 512, cells), 0);
  EXPECT_EQ(load_image(one_mb.c_str()), INVALID_HANDLE);
  EXPECT_EQ(std::string(last_load_error()), "512x512 pixels would take the decoded pictures past their 3 MB in all (3 MB taken)");
  platform_end();
  ASSERT_TRUE(kt::start_platform(7));
  EXPECT_GE(load_image(one_mb.c_str()), 0) << "the budget is back to its full size";
}

}  // namespace
