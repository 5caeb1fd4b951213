// The browser backend's key map gives every key the scan code the desktop backend gives it, so typing
// behaves the same in the page; a letter key counts as the letter it types; and the page keeps from the
// browser exactly the keys the game reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/web/web_keymap.h"
#include "platform/window/window_backend.h"

namespace {

// KeyboardEvent.code names and SDL scan codes both name USB HID key positions.
struct SameKey {
  const char* code;
  SDL_Scancode scancode;
};

const SameKey same_keys[] = {
    {"Escape", SDL_SCANCODE_ESCAPE}, {"Digit1", SDL_SCANCODE_1}, {"Digit0", SDL_SCANCODE_0},
    {"Minus", SDL_SCANCODE_MINUS}, {"Equal", SDL_SCANCODE_EQUALS}, {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB}, {"KeyQ", SDL_SCANCODE_Q}, {"KeyW", SDL_SCANCODE_W}, {"KeyP", SDL_SCANCODE_P},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET}, {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Enter", SDL_SCANCODE_RETURN}, {"ControlLeft", SDL_SCANCODE_LCTRL}, {"KeyA", SDL_SCANCODE_A},
    {"KeyS", SDL_SCANCODE_S}, {"KeyL", SDL_SCANCODE_L}, {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE}, {"Backquote", SDL_SCANCODE_GRAVE}, {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"Backslash", SDL_SCANCODE_BACKSLASH}, {"KeyZ", SDL_SCANCODE_Z}, {"KeyM", SDL_SCANCODE_M},
    {"Comma", SDL_SCANCODE_COMMA}, {"Period", SDL_SCANCODE_PERIOD}, {"Slash", SDL_SCANCODE_SLASH},
    {"ShiftRight", SDL_SCANCODE_RSHIFT}, {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"AltLeft", SDL_SCANCODE_LALT}, {"Space", SDL_SCANCODE_SPACE}, {"CapsLock", SDL_SCANCODE_CAPSLOCK},
    {"F1", SDL_SCANCODE_F1}, {"F10", SDL_SCANCODE_F10}, {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK}, {"Numpad7", SDL_SCANCODE_KP_7},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS}, {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
    {"Numpad0", SDL_SCANCODE_KP_0}, {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH}, {"F11", SDL_SCANCODE_F11}, {"F12", SDL_SCANCODE_F12},
    {"F13", SDL_SCANCODE_F13}, {"F15", SDL_SCANCODE_F15}, {"KanaMode", SDL_SCANCODE_INTERNATIONAL2},
    {"IntlRo", SDL_SCANCODE_INTERNATIONAL1}, {"Convert", SDL_SCANCODE_INTERNATIONAL4},
    {"NonConvert", SDL_SCANCODE_INTERNATIONAL5}, {"IntlYen", SDL_SCANCODE_INTERNATIONAL3},
    {"Lang1", SDL_SCANCODE_LANG1}, {"Lang2", SDL_SCANCODE_LANG2}, {"NumpadEqual", SDL_SCANCODE_KP_EQUALS},
    {"MediaTrackNext", SDL_SCANCODE_AUDIONEXT}, {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"ControlRight", SDL_SCANCODE_RCTRL}, {"AudioVolumeMute", SDL_SCANCODE_MUTE},
    {"LaunchApp2", SDL_SCANCODE_CALCULATOR}, {"MediaPlayPause", SDL_SCANCODE_AUDIOPLAY},
    {"MediaStop", SDL_SCANCODE_AUDIOSTOP}, {"AudioVolumeDown", SDL_SCANCODE_VOLUMEDOWN},
    {"AudioVolumeUp", SDL_SCANCODE_VOLUMEUP}, {"BrowserHome", SDL_SCANCODE_AC_HOME},
    {"NumpadComma", SDL_SCANCODE_KP_COMMA}, {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN}, {"AltRight", SDL_SCANCODE_RALT}, {"Pause", SDL_SCANCODE_PAUSE},
    {"Home", SDL_SCANCODE_HOME}, {"ArrowUp", SDL_SCANCODE_UP}, {"PageUp", SDL_SCANCODE_PAGEUP},
    {"ArrowLeft", SDL_SCANCODE_LEFT}, {"ArrowRight", SDL_SCANCODE_RIGHT}, {"End", SDL_SCANCODE_END},
    {"ArrowDown", SDL_SCANCODE_DOWN}, {"PageDown", SDL_SCANCODE_PAGEDOWN}, {"Insert", SDL_SCANCODE_INSERT},
    {"Delete", SDL_SCANCODE_DELETE}, {"MetaLeft", SDL_SCANCODE_LGUI}, {"MetaRight", SDL_SCANCODE_RGUI},
    {"ContextMenu", SDL_SCANCODE_APPLICATION}, {"Power", SDL_SCANCODE_POWER}, {"Sleep", SDL_SCANCODE_SLEEP},
};

TEST(WebKeymap, GivesTheDesktopsScanCodes) {
  for (const SameKey& k : same_keys) {
    EXPECT_NE(dik_from_key_code(k.code), 0) << k.code;
    EXPECT_EQ(dik_from_key_code(k.code), dik_from_scancode(k.scancode)) << k.code;
  }
  // Every letter, A to Z.
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string code = std::string("Key") + c;
    const SDL_Scancode sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A'));
    EXPECT_EQ(dik_from_key_code(code.c_str()), dik_from_scancode(sc)) << code;
  }
  EXPECT_EQ(dik_from_key_code("NoSuchKey"), 0);
  EXPECT_EQ(dik_from_key_code(""), 0);
  EXPECT_EQ(dik_from_key_code(nullptr), 0);
}

TEST(WebKeymap, KeepsFromTheBrowserTheKeysTheGameReads) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string code = std::string("Key") + c;
    EXPECT_TRUE(key_is_games(dik_from_key_code(code.c_str()))) << code;
  }
  for (const char* code : {"Escape", "Enter", "Space", "ArrowUp", "ArrowDown"})
    EXPECT_TRUE(key_is_games(dik_from_key_code(code))) << code;
  // The browser keeps its own: reload, full screen, its tools, tab and the digits.
  for (const char* code : {"F5", "F11", "F12", "Tab", "Digit1", "ArrowLeft", "ShiftLeft"})
    EXPECT_FALSE(key_is_games(dik_from_key_code(code))) << code;
}

// What the letter rows type, by scan code, on a French AZERTY keyboard and on QWERTY.
int row_letter(const char* const rows[3], int dik) {
  static const int starts[3] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; r++) {
    const int column = dik - starts[r];
    if (column >= 0 && column < (int)std::strlen(rows[r])) return rows[r][column] - 'a';
  }
  return -1;
}
int azerty_letter(int dik) {
  static const char* const rows[3] = {"azertyuiop", "qsdfghjklm", "wxcvbn"};
  return row_letter(rows, dik);
}
int qwerty_letter(int dik) {
  static const char* const rows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  return row_letter(rows, dik);
}

TEST(WebKeymap, ALetterKeyCountsAsTheLetterItTypes) {
  struct Case {
    const char* what;
    const char* code;
    const char* typed;
    bool follow;
    int (*letter_of)(int);
    int dik;
  };
  const Case cases[] = {
      // The layout read (AZERTY): the key typing q is where the game looks for q.
      {"AZERTY read, q", "KeyA", "q", true, azerty_letter, 0x1E},
      {"AZERTY read, shifted", "KeyA", "Q", true, azerty_letter, 0x1E},
      // The layout not read (QWERTY assumed): the q typed on AZERTY's A place strikes q, at QWERTY's Q.
      {"AZERTY unread, q", "KeyA", "q", true, qwerty_letter, 0x10},
      {"AZERTY unread, a", "KeyQ", "a", true, qwerty_letter, 0x1E},
      {"AZERTY unread, m", "Semicolon", "m", true, qwerty_letter, 0x32},
      // ?layout=qwerty keeps the places whatever they type.
      {"places kept", "KeyA", "q", false, qwerty_letter, 0x1E},
      // Keys that type no Latin letter go by their place.
      {"digit row", "Digit1", "&", true, qwerty_letter, 0x02},
      {"Cyrillic", "KeyQ", "й", true, qwerty_letter, 0x10},
      {"dead key", "BracketLeft", "Dead", true, qwerty_letter, 0x1A},
      {"space", "Space", " ", true, qwerty_letter, 0x39},
      {"arrow", "ArrowUp", "ArrowUp", true, qwerty_letter, 0xC8},
      {"unknown key", "NoSuchKey", "Unidentified", true, qwerty_letter, 0},
      // A letter from a key with no place of its own (an on-screen keyboard).
      {"no place", "", "k", true, qwerty_letter, 0x25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dik_for_key_event(c.code, c.typed, c.follow, c.letter_of), c.dik) << c.what;
}

TEST(WebKeymap, NamesEveryLetterRowKey) {
  for (int dik : {0x10, 0x19, 0x1A, 0x1E, 0x28, 0x2C, 0x35, 0x56}) {
    ASSERT_NE(key_code_name(dik), nullptr) << dik;
    EXPECT_EQ(dik_from_key_code(key_code_name(dik)), dik);
  }
  EXPECT_EQ(key_code_name(0xFF), nullptr);
}

}  // namespace
