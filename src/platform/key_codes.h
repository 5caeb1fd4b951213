// Key codes: the DirectInput keyboard scan codes (the published DIK values) that index key_snapshot,
// the hold counts and key scripts. Every other table of keys names its codes from here.
#pragma once

constexpr int KEY_ESC = 0x01;
constexpr int KEY_1 = 0x02, KEY_2 = 0x03, KEY_3 = 0x04, KEY_4 = 0x05, KEY_5 = 0x06;
constexpr int KEY_6 = 0x07, KEY_7 = 0x08, KEY_8 = 0x09, KEY_9 = 0x0A, KEY_0 = 0x0B;
constexpr int KEY_MINUS = 0x0C, KEY_EQUALS = 0x0D, KEY_BACKSPACE = 0x0E, KEY_TAB = 0x0F;
constexpr int KEY_Q = 0x10, KEY_W = 0x11, KEY_E = 0x12, KEY_R = 0x13, KEY_T = 0x14;
constexpr int KEY_Y = 0x15, KEY_U = 0x16, KEY_I = 0x17, KEY_O = 0x18, KEY_P = 0x19;
constexpr int KEY_LEFT_BRACKET = 0x1A, KEY_RIGHT_BRACKET = 0x1B, KEY_ENTER = 0x1C, KEY_LEFT_CTRL = 0x1D;
constexpr int KEY_A = 0x1E, KEY_S = 0x1F, KEY_D = 0x20, KEY_F = 0x21, KEY_G = 0x22;
constexpr int KEY_H = 0x23, KEY_J = 0x24, KEY_K = 0x25, KEY_L = 0x26;
constexpr int KEY_SEMICOLON = 0x27, KEY_APOSTROPHE = 0x28, KEY_GRAVE = 0x29, KEY_LEFT_SHIFT = 0x2A;
constexpr int KEY_BACKSLASH = 0x2B;
constexpr int KEY_Z = 0x2C, KEY_X = 0x2D, KEY_C = 0x2E, KEY_V = 0x2F, KEY_B = 0x30;
constexpr int KEY_N = 0x31, KEY_M = 0x32;
constexpr int KEY_COMMA = 0x33, KEY_PERIOD = 0x34, KEY_SLASH = 0x35, KEY_RIGHT_SHIFT = 0x36;
constexpr int KEY_PAD_MULTIPLY = 0x37, KEY_LEFT_ALT = 0x38, KEY_SPACE = 0x39, KEY_CAPS_LOCK = 0x3A;
constexpr int KEY_F1 = 0x3B, KEY_F2 = 0x3C, KEY_F3 = 0x3D, KEY_F4 = 0x3E, KEY_F5 = 0x3F;
constexpr int KEY_F6 = 0x40, KEY_F7 = 0x41, KEY_F8 = 0x42, KEY_F9 = 0x43, KEY_F10 = 0x44;
constexpr int KEY_NUM_LOCK = 0x45, KEY_SCROLL_LOCK = 0x46;
constexpr int KEY_PAD_7 = 0x47, KEY_PAD_8 = 0x48, KEY_PAD_9 = 0x49, KEY_PAD_MINUS = 0x4A;
constexpr int KEY_PAD_4 = 0x4B, KEY_PAD_5 = 0x4C, KEY_PAD_6 = 0x4D, KEY_PAD_PLUS = 0x4E;
constexpr int KEY_PAD_1 = 0x4F, KEY_PAD_2 = 0x50, KEY_PAD_3 = 0x51, KEY_PAD_0 = 0x52, KEY_PAD_PERIOD = 0x53;
constexpr int KEY_OEM_102 = 0x56;  // the ISO key left of Z
constexpr int KEY_F11 = 0x57, KEY_F12 = 0x58, KEY_F13 = 0x64, KEY_F14 = 0x65, KEY_F15 = 0x66;
// Japanese keys.
constexpr int KEY_KANA = 0x70, KEY_RO = 0x73, KEY_CONVERT = 0x79, KEY_NO_CONVERT = 0x7B, KEY_YEN = 0x7D;
constexpr int KEY_PAD_EQUALS = 0x8D, KEY_CIRCUMFLEX = 0x90, KEY_AT = 0x91, KEY_COLON = 0x92;
constexpr int KEY_UNDERLINE = 0x93, KEY_KANJI = 0x94;
constexpr int KEY_NEXT_TRACK = 0x99, KEY_PAD_ENTER = 0x9C, KEY_RIGHT_CTRL = 0x9D;
constexpr int KEY_MUTE = 0xA0, KEY_CALCULATOR = 0xA1, KEY_PLAY_PAUSE = 0xA2, KEY_MEDIA_STOP = 0xA4;
constexpr int KEY_VOLUME_DOWN = 0xAE, KEY_VOLUME_UP = 0xB0, KEY_WEB_HOME = 0xB2;
constexpr int KEY_PAD_COMMA = 0xB3, KEY_PAD_DIVIDE = 0xB5, KEY_PRINT_SCREEN = 0xB7, KEY_RIGHT_ALT = 0xB8;
constexpr int KEY_PAUSE = 0xC5, KEY_HOME = 0xC7, KEY_UP = 0xC8, KEY_PAGE_UP = 0xC9;
constexpr int KEY_LEFT = 0xCB, KEY_RIGHT = 0xCD, KEY_END = 0xCF, KEY_DOWN = 0xD0, KEY_PAGE_DOWN = 0xD1;
constexpr int KEY_INSERT = 0xD2, KEY_DELETE = 0xD3, KEY_LEFT_WIN = 0xDB, KEY_RIGHT_WIN = 0xDC;
constexpr int KEY_APPS = 0xDD, KEY_POWER = 0xDE, KEY_SLEEP = 0xDF;

// The key of each letter A..Z (entry i is letter i) on a QWERTY keyboard: the strike's letter key
// table, and the keys a layout that is not followed reads the letters at.
struct LetterKey {
  int letter;
  int key_code;
};
constexpr LetterKey letter_key_table[26] = {
    {0, KEY_A},  {1, KEY_B},  {2, KEY_C},  {3, KEY_D},  {4, KEY_E},  {5, KEY_F},  {6, KEY_G},
    {7, KEY_H},  {8, KEY_I},  {9, KEY_J},  {10, KEY_K}, {11, KEY_L}, {12, KEY_M}, {13, KEY_N},
    {14, KEY_O}, {15, KEY_P}, {16, KEY_Q}, {17, KEY_R}, {18, KEY_S}, {19, KEY_T}, {20, KEY_U},
    {21, KEY_V}, {22, KEY_W}, {23, KEY_X}, {24, KEY_Y}, {25, KEY_Z}};

// The letter rows from their first letter key (Q, A and Z) rightwards.
constexpr int LETTER_ROW_FIRST_KEY[3] = {KEY_Q, KEY_A, KEY_Z};
