// The golden comparison still catches the faults it is there for, drawn the way the game draws them
// over one of its own frames: a sprite one pixel off, one letter of a text changed, a text in the wrong
// colour. Each pair differs only by the fault, so on any release the pair must not match.
#include <string>
#include <vector>

#include "assets/assets.h"
#include "game_support/game_harness.h"
#include "game_support/picture_match.h"
#include "platform/control.h"

namespace {

int background = INVALID_HANDLE;
int sprite = INVALID_HANDLE;

struct Fault {
  const char* name;
  void (*right)();
  void (*wrong)();
};

// The smallest, softest sprite: a will-o'-wisp's glow has the faintest outline to move.
void wisp_at_home() { draw_image(300, 200, sprite, 1); }
void wisp_one_right() { draw_image(301, 200, sprite, 1); }
void wisp_one_down() { draw_image(300, 201, sprite, 1); }
// Letters that differ in one stroke, in the menu's antialiased font and the plain one.
void menu_e() { draw_text(260, 300, "STAGE", colour_white, font_menu, 0); }
void menu_f() { draw_text(260, 300, "STAGF", colour_white, font_menu, 0); }
void main_open() { draw_text(260, 300, "戦闘開始", colour_white, font_main, 0); }
void main_shut() { draw_text(260, 300, "戦闘閉始", colour_white, font_main, 0); }
void small_e() { draw_text(260, 300, "STAGE", colour_white, font_small, 0); }
void small_f() { draw_text(260, 300, "STAGF", colour_white, font_small, 0); }
// A page as full of small text as the records' first one, one digit of one row changed.
void records_page(int changed_row) {
  for (int row = 0; row < 20; row++) {
    const char* text = row == changed_row ? "WORDS1  NORMAL  2  2.8打/秒  33.0語/分  100.0秒  2026/03/19"
                                          : "WORDS1  NORMAL  2  2.6打/秒  33.0語/分  100.0秒  2026/03/19";
    draw_text(30, 40 + row * 20, text, colour_white, font_small, 0);
  }
}
void page_as_stored() { records_page(-1); }
void page_one_digit() { records_page(12); }
// The menu cursor's colour, swapped for another of the game's, and white gone grey.
void cursor_blue() { draw_text(260, 300, "PRACTICE", colour_blue, font_menu, 0); }
void cursor_green() { draw_text(260, 300, "PRACTICE", colour_green, font_menu, 0); }
void item_white() { draw_text(260, 300, "PRACTICE", colour_white, font_menu, 0); }
void item_grey() { draw_text(260, 300, "PRACTICE", make_colour(224, 224, 224), font_menu, 0); }

std::vector<unsigned> picture_with(void (*draw)()) {
  clear_screen();
  draw_image(0, 0, background, 0);
  draw();
  std::vector<unsigned> pixels;
  for (int y = 0; y < SCREEN_H; y++)
    for (int x = 0; x < SCREEN_W; x++) pixels.push_back(platform_back_pixel(x, y));
  return pixels;
}

class PictureMatch : public kt::GameTest {
 protected:
  void SetUp() override {
    kt::GameTest::SetUp();
    background = load_image((std::string(KT_SOURCE_DIR) + "/tests/golden/fight.png").c_str());
    sprite = load_image("material/graphic/enemy/hitodama_blue.png");
    ASSERT_NE(background, INVALID_HANDLE);
    ASSERT_NE(sprite, INVALID_HANDLE);
  }
};

class PictureFault : public PictureMatch, public ::testing::WithParamInterface<Fault> {};

}  // namespace

TEST_P(PictureFault, FailsTheComparison) {
  const Fault f = GetParam();
  const std::vector<unsigned> right = picture_with(f.right);
  const std::vector<unsigned> wrong = picture_with(f.wrong);
  ASSERT_TRUE(kt::compare_pictures(right, right, SCREEN_W).matches());
  const kt::PictureDifference d = kt::compare_pictures(wrong, right, SCREEN_W);
  EXPECT_FALSE(d.matches()) << f.name << ": " << d.off << " pixels off, " << d.crowded << " in patches";
}

// What a library upgrade does passes, up to the limits: every channel a few levels off, and lone
// outline pixels gained or lost, up to pairs.
TEST_F(PictureMatch, RoundingAndLoneOutlinePixelsMatchUpToTheLimits) {
  const std::vector<unsigned> right = picture_with(wisp_at_home);
  std::vector<unsigned> upgraded = right;
  for (unsigned& p : upgraded) p ^= 0x030303;  // at most 3 levels in each channel
  // An outline pixel gained or lost: far off whatever the picture had there.
  auto flip = [&](std::vector<unsigned>& picture, int x, int y) { picture[y * SCREEN_W + x] = right[y * SCREEN_W + x] ^ 0x808080; };
  for (int i = 0; i < kt::kMaxOffPixels - 1; i++) flip(upgraded, 8 + 6 * (i % 100), 40 + 4 * (i / 100));
  flip(upgraded, 9, 40);  // a pair
  EXPECT_TRUE(kt::compare_pictures(upgraded, right, SCREEN_W).matches());

  std::vector<unsigned> three = upgraded;
  flip(three, 9, 41);  // touches the pair
  const kt::PictureDifference patch = kt::compare_pictures(three, right, SCREEN_W);
  EXPECT_FALSE(patch.matches());
  EXPECT_EQ(patch.first, 40 * SCREEN_W + 8);

  flip(upgraded, 600, 400);  // one lone pixel too many
  EXPECT_FALSE(kt::compare_pictures(upgraded, right, SCREEN_W).matches());
}

INSTANTIATE_TEST_SUITE_P(Faults, PictureFault,
                         ::testing::Values(Fault{"sprite_one_right", wisp_at_home, wisp_one_right},
                                           Fault{"sprite_one_down", wisp_at_home, wisp_one_down},
                                           Fault{"letter_menu_font", menu_e, menu_f},
                                           Fault{"letter_main_font", main_open, main_shut},
                                           Fault{"letter_small_font", small_e, small_f},
                                           Fault{"digit_on_a_full_page", page_as_stored, page_one_digit},
                                           Fault{"colour_swapped", cursor_blue, cursor_green},
                                           Fault{"colour_white_to_grey", item_white, item_grey}),
                         [](const auto& info) { return std::string(info.param.name); });
