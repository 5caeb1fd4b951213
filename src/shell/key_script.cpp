// Key scripts for --keys, and the names of DirectInput keys.
#include "shell/key_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/control.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

// Turns the text of a key script into key presses and releases queued on the platform. The loader
// reads the file and passes its text to the parser, which splits each line into fields, checks the
// frame number, looks up the key name and collects an event. The platform receives events only
// after the last line has passed, so a bad line leaves nothing half scheduled. Name lookup ignores
// case and keeps no state between calls beyond its constant table.
int key_code_from_name(const std::string& raw) {
  std::string name;
  for (char c : raw) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The prefix is tested after upper-casing, so "dik_up", "DIK_UP" and "up" all reach the table as
  // "UP".
  if (name.rfind("DIK_", 0) == 0) name = name.substr(4);
  // Keys of this table must be upper case and without the prefix, or no lookup can match them. It
  // is static, so it is built once, on the first call.
  static const std::unordered_map<std::string, int> names = {
      {"ESC", KEY_ESC}, {"ESCAPE", KEY_ESC}, {"1", KEY_1}, {"2", KEY_2}, {"3", KEY_3}, {"4", KEY_4},
      {"5", KEY_5}, {"6", KEY_6}, {"7", KEY_7}, {"8", KEY_8}, {"9", KEY_9}, {"0", KEY_0},
      {"MINUS", KEY_MINUS}, {"EQUALS", KEY_EQUALS}, {"BACK", KEY_BACKSPACE}, {"BACKSPACE", KEY_BACKSPACE},
      {"TAB", KEY_TAB}, {"Q", KEY_Q}, {"W", KEY_W}, {"E", KEY_E}, {"R", KEY_R}, {"T", KEY_T}, {"Y", KEY_Y},
      {"U", KEY_U}, {"I", KEY_I}, {"O", KEY_O}, {"P", KEY_P}, {"LBRACKET", KEY_LEFT_BRACKET},
      {"RBRACKET", KEY_RIGHT_BRACKET}, {"ENTER", KEY_ENTER}, {"RETURN", KEY_ENTER},
      {"LCONTROL", KEY_LEFT_CTRL}, {"A", KEY_A}, {"S", KEY_S}, {"D", KEY_D}, {"F", KEY_F}, {"G", KEY_G},
      {"H", KEY_H}, {"J", KEY_J}, {"K", KEY_K}, {"L", KEY_L}, {"SEMICOLON", KEY_SEMICOLON},
      {"APOSTROPHE", KEY_APOSTROPHE}, {"GRAVE", KEY_GRAVE}, {"LSHIFT", KEY_LEFT_SHIFT},
      {"BACKSLASH", KEY_BACKSLASH}, {"Z", KEY_Z}, {"X", KEY_X}, {"C", KEY_C}, {"V", KEY_V}, {"B", KEY_B},
      {"N", KEY_N}, {"M", KEY_M}, {"COMMA", KEY_COMMA}, {"PERIOD", KEY_PERIOD}, {"SLASH", KEY_SLASH},
      {"RSHIFT", KEY_RIGHT_SHIFT}, {"MULTIPLY", KEY_PAD_MULTIPLY}, {"LMENU", KEY_LEFT_ALT},
      {"SPACE", KEY_SPACE}, {"CAPITAL", KEY_CAPS_LOCK}, {"F1", KEY_F1}, {"F2", KEY_F2}, {"F3", KEY_F3},
      {"F4", KEY_F4}, {"F5", KEY_F5}, {"F6", KEY_F6}, {"F7", KEY_F7}, {"F8", KEY_F8}, {"F9", KEY_F9},
      {"F10", KEY_F10}, {"NUMLOCK", KEY_NUM_LOCK}, {"SCROLL", KEY_SCROLL_LOCK}, {"NUMPAD7", KEY_PAD_7},
      {"NUMPAD8", KEY_PAD_8}, {"NUMPAD9", KEY_PAD_9}, {"SUBTRACT", KEY_PAD_MINUS}, {"NUMPAD4", KEY_PAD_4},
      {"NUMPAD5", KEY_PAD_5}, {"NUMPAD6", KEY_PAD_6}, {"ADD", KEY_PAD_PLUS}, {"NUMPAD1", KEY_PAD_1},
      {"NUMPAD2", KEY_PAD_2}, {"NUMPAD3", KEY_PAD_3}, {"NUMPAD0", KEY_PAD_0}, {"DECIMAL", KEY_PAD_PERIOD},
      {"OEM_102", KEY_OEM_102}, {"F11", KEY_F11}, {"F12", KEY_F12}, {"KANA", KEY_KANA}, {"ABNT_C1", KEY_RO},
      {"CONVERT", KEY_CONVERT}, {"NOCONVERT", KEY_NO_CONVERT}, {"YEN", KEY_YEN},
      {"NUMPADEQUALS", KEY_PAD_EQUALS}, {"CIRCUMFLEX", KEY_CIRCUMFLEX}, {"AT", KEY_AT}, {"COLON", KEY_COLON},
      {"UNDERLINE", KEY_UNDERLINE}, {"KANJI", KEY_KANJI}, {"NUMPADENTER", KEY_PAD_ENTER},
      {"RCONTROL", KEY_RIGHT_CTRL}, {"DIVIDE", KEY_PAD_DIVIDE}, {"SYSRQ", KEY_PRINT_SCREEN},
      {"RMENU", KEY_RIGHT_ALT}, {"PAUSE", KEY_PAUSE}, {"HOME", KEY_HOME}, {"UP", KEY_UP},
      {"PRIOR", KEY_PAGE_UP}, {"LEFT", KEY_LEFT}, {"RIGHT", KEY_RIGHT}, {"END", KEY_END}, {"DOWN", KEY_DOWN},
      {"NEXT", KEY_PAGE_DOWN}, {"INSERT", KEY_INSERT}, {"DELETE", KEY_DELETE}, {"LWIN", KEY_LEFT_WIN},
      {"RWIN", KEY_RIGHT_WIN}, {"APPS", KEY_APPS},
  };
  auto it = names.find(name);
  return it == names.end() ? -1 : it->second;
}

// The line's fields between blanks (spaces, tabs and the other ASCII white space).
static std::vector<std::string> blank_separated(const std::string& line) {
  std::vector<std::string> fields;
  // The carriage return counts as a blank, so a line ending in CR LF does not carry a stray "\r"
  // into its key name.
  const char* const blanks = " \t\r\v\f";
  for (size_t at = line.find_first_not_of(blanks); at != std::string::npos; at = line.find_first_not_of(blanks, at)) {
    const size_t end = line.find_first_of(blanks, at);
    fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    // A last field that runs to the end of the line sets the position to the line's size, where
    // the next search finds nothing and the loop ends.
    at = end == std::string::npos ? line.size() : end;
  }
  return fields;
}

bool parse_key_script(const std::string& text, const std::string& name, std::string& error) {
  // One line of the script: "120 -SPACE" becomes frame 120, the code of SPACE and down = false.
  struct Event {
    long frame;
    int code;
    bool down;
  };
  std::vector<Event> events;
  const std::string all = without_utf8_bom(text);
  int number = 0;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    // The last line may lack its newline; it then ends at the end of the text, and the start moves
    // past the end, which stops the loop.
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line number an
    // editor shows.
    ++number;
    // Kept whole, comment included, because the error message quotes the line as it was written.
    std::string original = line;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> fields = blank_separated(line);
    if (fields.empty()) continue;  // blank or comment
    const std::string& frame_text = fields[0];
    const std::string key_text = fields.size() > 1 ? fields[1] : "";
    bool ok = fields.size() == 2;
    long frame = -1;
    if (ok) {
      char* end = nullptr;
      // strtol sets errno only on failure and never clears it, so an old ERANGE would otherwise
      // refuse a good number.
      errno = 0;
      frame = std::strtol(frame_text.c_str(), &end, 10);
      // A number that is well formed but too big gets its own message: 99999999 passes, 100000000
      // does not. ERANGE covers digits that overflow a long. A negative number falls through to
      // the general message instead.
      if (*end == '\0' && frame_text[0] != '-' && (errno == ERANGE || frame >= KEY_SCRIPT_FRAME_LIMIT)) {
        error = printable_excerpt(name) + ":" + std::to_string(number) + ": frame " + printable_excerpt(frame_text, 20) +
                " is too large (at most " + std::to_string(KEY_SCRIPT_FRAME_LIMIT - 1) + ")";
        return false;
      }
      // The whole field must be a number ("12x" stops at the x and is refused), and the key needs
      // a sign and at least one character after it, so a lone "+" fails.
      ok = errno == 0 && *end == '\0' && frame >= 0 && key_text.size() >= 2 && (key_text[0] == '+' || key_text[0] == '-');
    }
    // A malformed line and an unknown key name both end up as -1 and share the one message below.
    int code = ok ? key_code_from_name(key_text.substr(1)) : -1;
    if (code < 0) {
      error = printable_excerpt(name) + ":" + std::to_string(number) + ": expected \"FRAME +KEY\" or \"FRAME -KEY\": " +
              printable_excerpt(original);
      return false;
    }
    events.push_back({frame, code, key_text[0] == '+'});
  }
  // In frame order, lines of one frame in the order written, so the platform only ever walks forward.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  // The cast to int cannot lose anything, since the parser has refused frames of
  // KEY_SCRIPT_FRAME_LIMIT or more.
  for (const Event& e : events) platform_key_event(static_cast<int>(e.frame), e.code, e.down);
  return true;
}

bool load_key_script(const std::string& path, std::string& error) {
  std::string text, why;
  if (!read_regular_file(path.c_str(), KEY_SCRIPT_LIMIT, text, why)) {
    error = printable_excerpt(path) + ": cannot read key script (" + why + ")";
    return false;
  }
  // The path serves as the script's name, so a message reads "path:line: ...".
  return parse_key_script(text, path, error);
}
