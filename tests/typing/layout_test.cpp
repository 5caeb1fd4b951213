// The player's keyboard layout: which keys strike, which letters each stage draws, where the guide
// puts them; QWERTY-lettered layouts and --layout qwerty leave everything as it was.
#include "typing_fixture.h"

#include <string>

namespace {

struct Layout {
  const char* name;
  const char *top, *middle, *bottom;
};
const Layout qwerty = {"us", "qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"};
const Layout jis = {"jp", "qwertyuiop@[", "asdfghjkl;:", "zxcvbnm,./"};
const Layout azerty = {"fr", "azertyuiop^$", "qsdfghjklm", "wxcvbn,;:!"};
const Layout dvorak = {"dvorak", "',.pyfgcrl/=", "aoeuidhtns-", ";qjkxbmwvz"};
const Layout qwertz = {"de", "qwertzuiop", "asdfghjkl", "yxcvbnm,.-"};

class LayoutTest : public TypingTest {
 protected:
  static void use(const Layout& l, int setting = LAYOUT_AUTO) {
    platform_inject_layout(l.top, l.middle, l.bottom);
    layout_setting = setting;
    setup_keyboard_layout();
  }
  static std::string pool_of(int s) {
    stage = s;
    const int* pool = nullptr;
    int size = 0;
    stage_pool(pool, size);
    std::string letters;
    for (int i = 0; i < size; i++) letters += (char)('A' + pool[i]);
    return letters;
  }
  // One front enemy whose target is `letter`; true if pressing `code` strikes it.
  static bool strikes(int letter, int code) {
    reset_keyboard_state();
    place_enemy(0, 100, 100, ROW_FRONT, 1000);
    for (int s = 1; s < 5; s++) enemy_slots[s].state = SLOT_GONE;
    setup_rings();
    fill_ring(0, letter);
    frame_with({code});
    return ring_step[0] == 1;
  }
};

TEST_F(LayoutTest, QwertyLetteredLayoutsChangeNothing) {
  for (const Layout& l : {qwerty, jis}) {
    SCOPED_TRACE(l.name);
    use(l);
    EXPECT_FALSE(layout_followed);
    for (int i = 0; i < 26; i++) EXPECT_EQ(letter_key_code[i], letter_key_table[i].key_code);
    EXPECT_EQ(pool_of(1), "ASDFGHJKL");
    EXPECT_EQ(pool_of(2), "QWERTYUIOP");
    EXPECT_EQ(pool_of(3), "ZXCVBNM");
    EXPECT_EQ(pool_of(4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(player_stage_help(1), nullptr);
  }
}

TEST_F(LayoutTest, FollowedLayoutsStrikeByTheLetterAKeyTypes) {
  use(azerty);
  ASSERT_TRUE(layout_followed);
  EXPECT_TRUE(strikes(0, KEY_Q)) << "the key that types a";
  EXPECT_FALSE(strikes(0, KEY_A)) << "that key types q";
  EXPECT_TRUE(strikes(16, KEY_A));
  EXPECT_TRUE(strikes(12, KEY_SEMICOLON)) << "m sits right of l";
  EXPECT_FALSE(strikes(12, KEY_M)) << "the QWERTY M place types a comma";

  use(dvorak);
  ASSERT_TRUE(layout_followed);
  EXPECT_TRUE(strikes(22, KEY_COMMA)) << "w";
  EXPECT_FALSE(strikes(22, KEY_W)) << "that key types a comma";
}

TEST_F(LayoutTest, EachStageDrawsFromThePlayersOwnRows) {
  struct Case {
    const Layout* layout;
    const char *middle, *top, *bottom, *help;
  };
  const Case cases[] = {
      {&azerty, "QSDFGHJKLM", "AZERTYUIOP", "WXCVBN", "【入力範囲・中段】[Q][S][D][F][G][H][J][K][L][M]"},
      {&dvorak, "AOEUIDHTNS", "PYFGCRL", "QJKXBMWVZ", "【入力範囲・中段】[A][O][E][U][I][D][H][T][N][S]"},
      {&qwertz, "ASDFGHJKL", "QWERTZUIOP", "YXCVBNM", "【入力範囲・中段】[A][S][D][F][G][H][J][K][L]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout->name);
    use(*c.layout);
    ASSERT_TRUE(layout_followed);
    EXPECT_EQ(pool_of(1), c.middle);
    EXPECT_EQ(pool_of(2), c.top);
    EXPECT_EQ(pool_of(3), c.bottom);
    EXPECT_EQ(pool_of(4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(std::string(player_stage_help(1)), c.help);
    // Every ring letter comes from the stage's row.
    stage = 3;
    for (int i = 0; i < 200; i++) {
      const char drawn = (char)('A' + random_pool_letter());
      ASSERT_NE(std::string(c.bottom).find(drawn), std::string::npos) << drawn;
    }
  }
}

// What a key types in a word stage: the letters where the layout puts them, the apostrophe from its own
// key on a US keyboard and from Shift+7 on a JIS one (where the unshifted key right of L types :).
TEST_F(LayoutTest, TheApostropheComesFromTheKeyThatTypesIt) {
  const struct {
    const Layout& layout;
    int code;
    bool shift;
    char typed;
  } cases[] = {
      {qwerty, KEY_APOSTROPHE, false, '\''}, {qwerty, KEY_7, true, 0},    {qwerty, KEY_A, false, 'a'},
      {jis, KEY_7, true, '\''},              {jis, KEY_7, false, 0},      {jis, KEY_APOSTROPHE, false, 0},
      {azerty, KEY_Q, false, 'a'},            {azerty, KEY_SPACE, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout.name) + " key " + std::to_string(c.code) + (c.shift ? " with shift" : ""));
    use(c.layout);
    EXPECT_EQ(press_character(c.code, c.shift), c.typed);
  }
}

TEST_F(LayoutTest, QwertySettingKeepsThePhysicalPlaces) {
  use(azerty, LAYOUT_QWERTY);
  EXPECT_FALSE(layout_followed);
  EXPECT_TRUE(strikes(0, KEY_A));
  EXPECT_FALSE(strikes(0, KEY_Q));
  EXPECT_EQ(pool_of(1), "ASDFGHJKL");
}

TEST_F(LayoutTest, ALayoutWithoutLetterRowsIsReadAtQwertyPlaces) {
  use(Layout{"numbers", "1234567890", "asd", "zx"});
  EXPECT_FALSE(layout_followed);
  EXPECT_EQ(pool_of(2), "QWERTYUIOP");
  EXPECT_TRUE(strikes(16, KEY_Q));
}

// The menus read the cursor at the W and S places; the hint must name what the player's keys there
// print, and pressing the keys it names must move the cursor.
TEST_F(LayoutTest, MenuHintNamesTheKeysThatMoveTheCursor) {
  struct Case {
    const Layout* layout;
    int setting;
    const char* hint;
  };
  const Case cases[] = {
      {&qwerty, LAYOUT_AUTO, "【↑↓】W, S【決定】SPACE"},
      {&jis, LAYOUT_AUTO, "【↑↓】W, S【決定】SPACE"},
      {&azerty, LAYOUT_AUTO, "【↑↓】Z, S【決定】SPACE"},
      {&dvorak, LAYOUT_AUTO, "【↑↓】[,][O]【決定】SPACE"},
      {&qwertz, LAYOUT_AUTO, "【↑↓】W, S【決定】SPACE"},
      {&azerty, LAYOUT_QWERTY, "【↑↓】W, S【決定】SPACE"},
      {&dvorak, LAYOUT_QWERTY, "【↑↓】W, S【決定】SPACE"},
  };
  // The key whose label shows `c`, as the player finds it on the keyboard.
  const auto key_labelled = [](char c) {
    for (int code = 0; code < 256; code++)
      if (key_character(code) == c) return code;
    return -1;
  };
  const auto cursor_after = [](int code) {
    reset_keyboard_state();
    char keys[256] = {};
    keys[code] = 1;
    update_key_tracker(keys);
    int cursor = 1;
    move_menu_cursor(cursor, 2);
    return cursor;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout->name) + (c.setting == LAYOUT_QWERTY ? " --layout qwerty" : ""));
    use(*c.layout, c.setting);
    const std::string hint = menu_keys_hint();
    EXPECT_EQ(hint, c.hint);
    if (c.setting == LAYOUT_QWERTY) continue;  // the player asked for the QWERTY places by name
    // The two key names sit right after 【↑↓】, as "U, D" or "[U][D]".
    const std::string keys = hint.substr(std::string("【↑↓】").size(), 6);
    const char up = keys[0] == '[' ? keys[1] : keys[0], down = keys[0] == '[' ? keys[4] : keys[3];
    ASSERT_GE(key_labelled(up), 0) << up;
    ASSERT_GE(key_labelled(down), 0) << down;
    EXPECT_EQ(cursor_after(key_labelled(up)), 0) << up;
    EXPECT_EQ(cursor_after(key_labelled(down)), 2) << down;
  }
}

TEST_F(LayoutTest, GuideShowsThePlayersLettersWhereTheirKeysAreWithTheirFingersBand) {
  normal_mode = 0;
  use(dvorak);
  place_enemy(0, 100, 100);
  for (int s = 1; s < 5; s++) enemy_slots[s].state = SLOT_GONE;
  setup_rings();
  fill_ring(0, 18);  // S, at the QWERTY semicolon's place
  kt::clear_calls();
  draw_key_guide();
  const int qx = key_guide[16].x, qy = key_guide[16].y;
  struct Expect {
    int letter, dx, dy;
  };
  // Q at the bottom row's second key, S right of N on the middle row, P on the top row's fourth.
  const Expect places[] = {{16, 8 * 2 + 24 * 1, 48}, {18, 8 + 24 * 9, 24}, {15, 24 * 3, 0}};
  const auto images = kt::calls_of("draw_image");
  EXPECT_EQ(images.size(), 26u);
  for (const Expect& e : places) {
    SCOPED_TRACE(e.letter);
    int found = 0;
    for (const PlatformCall& c : images) {
      if (c.v[2] != GUIDE_IMG + e.letter) continue;
      found++;
      EXPECT_EQ(c.v[0], qx + e.dx);
      EXPECT_EQ(c.v[1], qy + e.dy);
    }
    EXPECT_EQ(found, 1);
  }
  // The band follows the place: U sits where QWERTY has F, the left index finger's vermilion.
  bool u_band = false;
  int u_x = qx + 8 + 24 * 3, u_y = qy + 24;
  for (const PlatformCall& c : kt::calls_of("draw_rect"))
    if (c.v[0] == u_x + 2 && c.v[1] == u_y + 18) u_band = c.v[4] == make_colour(0xD9, 0x41, 0x2B);
  EXPECT_TRUE(u_band);
  // The opaque key is the target, drawn last.
  EXPECT_EQ(images.back().v[2], GUIDE_IMG + 18);
}

}  // namespace
