// The player's keyboard layout, read through the platform: letter keys, row pools, guide places.
#include "shared/keyboard_layout.h"

#include <cstdio>
#include <string>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "shared/keyboard.h"

namespace {
struct PhysicalKey {
  int code;    // DirectInput scan code
  int row;     // KEY_ROW_*
  int column;  // from the row's first letter key (Q, A, Z); the key left of Z on ISO boards is -1
  char qwerty; // the letter it types on a US keyboard, 0 for punctuation
};

// The keys of the three letter rows that some layout puts a letter on.
const PhysicalKey physical_keys[] = {
    {KEY_Q, 0, 0, 'Q'}, {KEY_W, 0, 1, 'W'}, {KEY_E, 0, 2, 'E'}, {KEY_R, 0, 3, 'R'}, {KEY_T, 0, 4, 'T'},
    {KEY_Y, 0, 5, 'Y'}, {KEY_U, 0, 6, 'U'}, {KEY_I, 0, 7, 'I'}, {KEY_O, 0, 8, 'O'}, {KEY_P, 0, 9, 'P'},
    {KEY_LEFT_BRACKET, 0, 10, 0}, {KEY_RIGHT_BRACKET, 0, 11, 0}, {KEY_A, 1, 0, 'A'}, {KEY_S, 1, 1, 'S'},
    {KEY_D, 1, 2, 'D'}, {KEY_F, 1, 3, 'F'}, {KEY_G, 1, 4, 'G'}, {KEY_H, 1, 5, 'H'}, {KEY_J, 1, 6, 'J'},
    {KEY_K, 1, 7, 'K'}, {KEY_L, 1, 8, 'L'}, {KEY_SEMICOLON, 1, 9, 0}, {KEY_APOSTROPHE, 1, 10, 0},
    {KEY_OEM_102, 2, -1, 0}, {KEY_Z, 2, 0, 'Z'}, {KEY_X, 2, 1, 'X'}, {KEY_C, 2, 2, 'C'}, {KEY_V, 2, 3, 'V'},
    {KEY_B, 2, 4, 'B'}, {KEY_N, 2, 5, 'N'}, {KEY_M, 2, 6, 'M'}, {KEY_COMMA, 2, 7, 0}, {KEY_PERIOD, 2, 8, 0},
    {KEY_SLASH, 2, 9, 0},
};

const char* const row_names[3] = {tr_later("上段"), tr_later("中段"), tr_later("下段")};
std::string stage_keys[3];  // the keys of stages 1-3 for a followed layout, as the help lines show them
std::string stage_help;     // the last help line made, in the language of the moment
std::string menu_keys;      // the keys the menu hint names, as the player's layout prints them
std::string menu_hint;      // the last hint made, in the language of the moment
int row_pools[3][ROW_KEYS_MAX];  // followed layout: the letters of each row, left to right
int row_pool_sizes[3];
int alphabet_pool[26];  // followed layout: every letter some key types, A to Z
int alphabet_pool_size = 0;

// What each physical key types: the layout's letter, or the QWERTY letter when not following it.
void place_letters(bool follow) {
  for (int l = 0; l < 26; l++) {
    letter_key_code[l] = 0;
    letter_key_place[l][0] = -1;
    letter_key_place[l][1] = 0;
  }
  for (const PhysicalKey& k : physical_keys) {
    const int l = follow ? key_letter(k.code) : (k.qwerty ? k.qwerty - 'A' : -1);
    if (l < 0 || l > 25 || letter_key_code[l] != 0) continue;  // a second key for a letter is ignored
    letter_key_code[l] = k.code;
    letter_key_place[l][0] = k.row;
    letter_key_place[l][1] = k.column;
  }
}

// The cursor is read at the W and S places on every layout, which keeps up above down (ZQSD's Z and S
// on AZERTY, the comma and O on Dvorak); a followed layout's hint names what those keys print. A
// punctuation key goes in the help lines' brackets, so that it is not read as the list's comma.
void compose_menu_hint() {
  std::string keys = "W, S";
  if (layout_followed) {
    const char up = (char)key_character(KEY_W), down = (char)key_character(KEY_S);
    const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!up || !down)
      keys = "↑, ↓";
    else if (letter(up) && letter(down))
      keys = std::string{up} + ", " + down;
    else
      keys = std::string("[") + up + "][" + down + "]";
  }
  menu_keys = keys;
}

bool layout_is_qwerty() {
  for (const PhysicalKey& k : physical_keys)
    if (k.qwerty && key_letter(k.code) != k.qwerty - 'A') return false;
  return true;
}

// Stages 1-3 train the middle, top and bottom rows.
constexpr int STAGE_ROWS[3] = {KEY_ROW_MIDDLE, KEY_ROW_TOP, KEY_ROW_BOTTOM};

// Row pools in the order of the keys, left to right; the help lines list them like the title's own.
void fill_pools() {
  for (int r = 0; r < 3; r++) row_pool_sizes[r] = 0;
  for (const PhysicalKey& k : physical_keys) {
    const int l = key_letter(k.code);
    if (l < 0 || l > 25 || letter_key_code[l] != k.code) continue;
    row_pools[k.row][row_pool_sizes[k.row]++] = l;
  }
  alphabet_pool_size = 0;
  for (int l = 0; l < 26; l++)
    if (letter_key_code[l] != 0) alphabet_pool[alphabet_pool_size++] = l;
  for (int s = 0; s < 3; s++) {
    const int r = STAGE_ROWS[s];
    stage_keys[s].clear();
    for (int i = 0; i < row_pool_sizes[r]; i++)
      stage_keys[s] += std::string("[") + (char)('A' + row_pools[r][i]) + "]";
  }
}
}  // namespace

int layout_setting = LAYOUT_AUTO;
bool layout_followed = false;
int letter_key_code[26];
int letter_key_place[26][2];

// Until setup_keyboard_layout runs, the letters are at their QWERTY keys.
static const bool qwerty_from_the_start = (place_letters(false), true);

void setup_keyboard_layout() {
  follow_layout_letters(layout_setting == LAYOUT_AUTO);
  layout_followed = layout_setting == LAYOUT_AUTO && !layout_is_qwerty();
  place_letters(layout_followed);
  if (layout_followed) {
    fill_pools();
    // A layout with a letter row of fewer than three letters is not one we can train on.
    for (int r = 0; r < 3; r++) {
      if (row_pool_sizes[r] >= 3) continue;
      std::fprintf(
          stderr,
          "kentouki: the keyboard's letter rows look unusual; keys are read at their QWERTY places\n");
      layout_followed = false;
      place_letters(false);
      break;
    }
  }
  compose_menu_hint();
}

bool player_stage_pool(int stage, const int*& pool, int& size) {
  if (!layout_followed) return false;
  switch (stage) {
    case 1: pool = row_pools[KEY_ROW_MIDDLE], size = row_pool_sizes[KEY_ROW_MIDDLE]; break;
    case 2: pool = row_pools[KEY_ROW_TOP], size = row_pool_sizes[KEY_ROW_TOP]; break;
    case 3: pool = row_pools[KEY_ROW_BOTTOM], size = row_pool_sizes[KEY_ROW_BOTTOM]; break;
    default: pool = alphabet_pool, size = alphabet_pool_size; break;
  }
  return true;
}

const char* menu_keys_hint() {
  // TRANSLATORS: %s names the two keys that move the cursor besides the arrows, e.g. "W, S".
  return menu_keys_hint(tr("【↑↓】%s【決定】SPACE"));
}

const char* menu_keys_hint(const char* format) {
  if (menu_keys.empty()) compose_menu_hint();
  char hint[256];
  std::snprintf(hint, sizeof hint, format, menu_keys.c_str());
  menu_hint = hint;
  return menu_hint.c_str();
}

const char* player_stage_help(int stage) {
  if (!layout_followed || stage < 1 || stage > 3) return nullptr;
  // Made when asked, so that it is in the language of the moment.
  const char* row = tr(row_names[STAGE_ROWS[stage - 1]]);
  const std::string& keys = stage_keys[stage - 1];
  char line[256];
  std::snprintf(line, sizeof line, tr("【入力範囲・%s】%s"), row, keys.c_str());
  stage_help = line;
  return stage_help.c_str();
}

int letter_key_row(int letter) { return letter >= 0 && letter < 26 ? letter_key_place[letter][0] : -1; }

bool letter_key_centre(int letter, double& x, double& y) {
  const int row = letter_key_row(letter);
  if (row < 0) return false;
  x = letter_key_place[letter][1] + row / 3.0;
  y = row;
  return true;
}

void letter_guide_offset(int letter, int& dx, int& dy) {
  const int row = letter_key_row(letter);
  if (row < 0) return;
  dx = 8 * row + 24 * letter_key_place[letter][1];
  dy = 24 * row;
}

void reset_keyboard_layout_state() {
  layout_setting = LAYOUT_AUTO;
  layout_followed = false;
  place_letters(false);
  for (int r = 0; r < 3; r++) row_pool_sizes[r] = 0;
  alphabet_pool_size = 0;
  for (std::string& s : stage_keys) s.clear();
  stage_help.clear();
  menu_keys.clear();
  menu_hint.clear();
}

char press_character(int key_code, bool shift) {
  for (int l = 0; l < 26; l++)
    if (letter_key_code[l] > 0 && letter_key_code[l] == key_code) return (char)('a' + l);
  if (key_code <= 0 || key_code > 255) return 0;
  const int c = key_character(key_code);
  if (c == '\'' && !shift) return '\'';
  // A JIS keyboard (its @ right of P) types the apostrophe with Shift and 7; the key map gives
  // unshifted characters only, so that one is known from the layout's rows.
  if (shift && key_code == KEY_7 && key_character(KEY_LEFT_BRACKET) == '@') return '\'';
  return 0;
}
