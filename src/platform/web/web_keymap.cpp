// KeyboardEvent.code names (physical positions, like SDL's scan codes) to DirectInput scan codes.
#include "platform/web/web_keymap.h"

#include <cstring>

#include "platform/key_codes.h"

namespace {
// Turns the browser's key names into scan codes and back through one table, searched from the top
// in both directions. dik_for_key_event() builds on that: it starts from the key's physical place
// and, when letters are to be followed, looks for the key whose letter matches what was typed. The
// caller supplies the layout through `letter_of`, so nothing here holds state between calls.
struct CodeName {
  const char* code;
  int dik;
};

// Order matters where two names share a scan code: KEY_KANA is under both KanaMode and Lang1, and
// key_code_name() returns the first, KanaMode. 0 must stay out of the table, since it means no
// key.
const CodeName code_table[] = {
    {"Escape", KEY_ESC}, {"Digit1", KEY_1}, {"Digit2", KEY_2}, {"Digit3", KEY_3}, {"Digit4", KEY_4},
    {"Digit5", KEY_5}, {"Digit6", KEY_6}, {"Digit7", KEY_7}, {"Digit8", KEY_8}, {"Digit9", KEY_9},
    {"Digit0", KEY_0}, {"Minus", KEY_MINUS}, {"Equal", KEY_EQUALS}, {"Backspace", KEY_BACKSPACE},
    {"Tab", KEY_TAB}, {"KeyQ", KEY_Q}, {"KeyW", KEY_W}, {"KeyE", KEY_E}, {"KeyR", KEY_R}, {"KeyT", KEY_T},
    {"KeyY", KEY_Y}, {"KeyU", KEY_U}, {"KeyI", KEY_I}, {"KeyO", KEY_O}, {"KeyP", KEY_P},
    {"BracketLeft", KEY_LEFT_BRACKET}, {"BracketRight", KEY_RIGHT_BRACKET}, {"Enter", KEY_ENTER},
    {"ControlLeft", KEY_LEFT_CTRL}, {"KeyA", KEY_A}, {"KeyS", KEY_S}, {"KeyD", KEY_D}, {"KeyF", KEY_F},
    {"KeyG", KEY_G}, {"KeyH", KEY_H}, {"KeyJ", KEY_J}, {"KeyK", KEY_K}, {"KeyL", KEY_L},
    {"Semicolon", KEY_SEMICOLON}, {"Quote", KEY_APOSTROPHE}, {"Backquote", KEY_GRAVE},
    {"ShiftLeft", KEY_LEFT_SHIFT}, {"Backslash", KEY_BACKSLASH}, {"KeyZ", KEY_Z}, {"KeyX", KEY_X},
    {"KeyC", KEY_C}, {"KeyV", KEY_V}, {"KeyB", KEY_B}, {"KeyN", KEY_N}, {"KeyM", KEY_M}, {"Comma", KEY_COMMA},
    {"Period", KEY_PERIOD}, {"Slash", KEY_SLASH}, {"ShiftRight", KEY_RIGHT_SHIFT},
    {"NumpadMultiply", KEY_PAD_MULTIPLY}, {"AltLeft", KEY_LEFT_ALT}, {"Space", KEY_SPACE},
    {"CapsLock", KEY_CAPS_LOCK}, {"F1", KEY_F1}, {"F2", KEY_F2}, {"F3", KEY_F3}, {"F4", KEY_F4},
    {"F5", KEY_F5}, {"F6", KEY_F6}, {"F7", KEY_F7}, {"F8", KEY_F8}, {"F9", KEY_F9}, {"F10", KEY_F10},
    {"NumLock", KEY_NUM_LOCK}, {"ScrollLock", KEY_SCROLL_LOCK}, {"Numpad7", KEY_PAD_7},
    {"Numpad8", KEY_PAD_8}, {"Numpad9", KEY_PAD_9}, {"NumpadSubtract", KEY_PAD_MINUS}, {"Numpad4", KEY_PAD_4},
    {"Numpad5", KEY_PAD_5}, {"Numpad6", KEY_PAD_6}, {"NumpadAdd", KEY_PAD_PLUS}, {"Numpad1", KEY_PAD_1},
    {"Numpad2", KEY_PAD_2}, {"Numpad3", KEY_PAD_3}, {"Numpad0", KEY_PAD_0}, {"NumpadDecimal", KEY_PAD_PERIOD},
    {"IntlBackslash", KEY_OEM_102}, {"F11", KEY_F11}, {"F12", KEY_F12}, {"F13", KEY_F13}, {"F14", KEY_F14},
    {"F15", KEY_F15},
    // Japanese keys: katakana/hiragana, ro, henkan, muhenkan, yen, and the two language keys.
    {"KanaMode", KEY_KANA}, {"IntlRo", KEY_RO}, {"Convert", KEY_CONVERT}, {"NonConvert", KEY_NO_CONVERT},
    {"IntlYen", KEY_YEN}, {"Lang1", KEY_KANA}, {"Lang2", KEY_KANJI}, {"NumpadEqual", KEY_PAD_EQUALS},
    {"MediaTrackNext", KEY_NEXT_TRACK}, {"NumpadEnter", KEY_PAD_ENTER}, {"ControlRight", KEY_RIGHT_CTRL},
    {"AudioVolumeMute", KEY_MUTE}, {"LaunchApp2", KEY_CALCULATOR}, {"MediaPlayPause", KEY_PLAY_PAUSE},
    {"MediaStop", KEY_MEDIA_STOP}, {"AudioVolumeDown", KEY_VOLUME_DOWN}, {"AudioVolumeUp", KEY_VOLUME_UP},
    {"BrowserHome", KEY_WEB_HOME}, {"NumpadComma", KEY_PAD_COMMA}, {"NumpadDivide", KEY_PAD_DIVIDE},
    {"PrintScreen", KEY_PRINT_SCREEN}, {"AltRight", KEY_RIGHT_ALT}, {"Pause", KEY_PAUSE}, {"Home", KEY_HOME},
    {"ArrowUp", KEY_UP}, {"PageUp", KEY_PAGE_UP}, {"ArrowLeft", KEY_LEFT}, {"ArrowRight", KEY_RIGHT},
    {"End", KEY_END}, {"ArrowDown", KEY_DOWN}, {"PageDown", KEY_PAGE_DOWN}, {"Insert", KEY_INSERT},
    {"Delete", KEY_DELETE}, {"MetaLeft", KEY_LEFT_WIN}, {"MetaRight", KEY_RIGHT_WIN},
    {"ContextMenu", KEY_APPS}, {"Power", KEY_POWER}, {"Sleep", KEY_SLEEP},
};
}  // namespace

int dik_from_key_code(const char* code) {
  if (!code) return 0;
  for (const CodeName& c : code_table)
    if (std::strcmp(c.code, code) == 0) return c.dik;
  return 0;
}

// The range tests rely on the scan codes of each letter row being consecutive. Left and right
// arrows are not included, so the browser keeps them.
bool key_is_games(int dik) {
  static const int others[] = {KEY_ESC, KEY_ENTER, KEY_SPACE, KEY_UP, KEY_DOWN};
  for (int k : others)
    if (k == dik) return true;
  // The letter rows: Q..P, A..L, Z..M.
  return (dik >= KEY_Q && dik <= KEY_P) || (dik >= KEY_A && dik <= KEY_L) || (dik >= KEY_Z && dik <= KEY_M);
}

// The name returned is a literal from the table, so it stays valid and the caller must not free
// it.
const char* key_code_name(int dik) {
  for (const CodeName& c : code_table)
    if (c.dik == dik) return c.code;
  return nullptr;
}

// When the layout cannot be read and `letter_of` assumes QWERTY, a press at KeyQ that types "a"
// finds no match at its own place, so the search goes on to KEY_A and returns that.
int dik_for_key_event(const char* code, const char* typed, bool follow_letters, int (*letter_of)(int dik)) {
  const int place = dik_from_key_code(code);
  // `typed` must be exactly one byte: names such as "Enter" and accented letters, which take
  // several bytes in UTF-8, fall back to the place.
  if (!follow_letters || !typed || !typed[0] || typed[1]) return place;
  // Setting this bit turns 'A' (0x41) into 'a' (0x61) and leaves lower case alone. Punctuation it
  // changes, such as '[' to '{', still lands outside a to z.
  const char c = static_cast<char>(typed[0] | 0x20);  // either case
  if (c < 'a' || c > 'z') return place;
  // The keys of the three letter rows: the place of this press first, so a layout with two keys for a
  // letter keeps the one pressed.
  if (place != 0 && letter_of(place) == c - 'a') return place;
  // Inclusive scan code ranges, searched in this order. They reach past the letters to keys such
  // as the brackets and the apostrophe, because other layouts may put letters there.
  static const int rows[][2] = {{KEY_Q, KEY_RIGHT_BRACKET}, {KEY_A, KEY_APOSTROPHE},
                                {KEY_BACKSLASH, KEY_BACKSLASH}, {KEY_Z, KEY_SLASH}, {KEY_OEM_102, KEY_OEM_102}};
  for (const auto& row : rows)
    for (int dik = row[0]; dik <= row[1]; ++dik)
      if (letter_of(dik) == c - 'a') return dik;
  // No key gives this letter in the layout, so the physical place stands, which is 0 if the code
  // was unknown too.
  return place;
}
