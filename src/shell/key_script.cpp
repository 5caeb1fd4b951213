// Key scripts for --keys, and the names of DirectInput keys.
#include "shell/key_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

int key_code_from_name(const std::string& raw) {
  std::string name;
  for (char c : raw) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.rfind("DIK_", 0) == 0) name = name.substr(4);
  static const std::unordered_map<std::string, int> names = {
      {"ESC", 0x01}, {"ESCAPE", 0x01}, {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05},
      {"5", 0x06}, {"6", 0x07}, {"7", 0x08}, {"8", 0x09}, {"9", 0x0A}, {"0", 0x0B},
      {"MINUS", 0x0C}, {"EQUALS", 0x0D}, {"BACK", 0x0E}, {"BACKSPACE", 0x0E}, {"TAB", 0x0F},
      {"Q", 0x10}, {"W", 0x11}, {"E", 0x12}, {"R", 0x13}, {"T", 0x14}, {"Y", 0x15}, {"U", 0x16},
      {"I", 0x17}, {"O", 0x18}, {"P", 0x19}, {"LBRACKET", 0x1A}, {"RBRACKET", 0x1B},
      {"ENTER", 0x1C}, {"RETURN", 0x1C}, {"LCONTROL", 0x1D}, {"A", 0x1E}, {"S", 0x1F},
      {"D", 0x20}, {"F", 0x21}, {"G", 0x22}, {"H", 0x23}, {"J", 0x24}, {"K", 0x25}, {"L", 0x26},
      {"SEMICOLON", 0x27}, {"APOSTROPHE", 0x28}, {"GRAVE", 0x29}, {"LSHIFT", 0x2A},
      {"BACKSLASH", 0x2B}, {"Z", 0x2C}, {"X", 0x2D}, {"C", 0x2E}, {"V", 0x2F}, {"B", 0x30},
      {"N", 0x31}, {"M", 0x32}, {"COMMA", 0x33}, {"PERIOD", 0x34}, {"SLASH", 0x35},
      {"RSHIFT", 0x36}, {"MULTIPLY", 0x37}, {"LMENU", 0x38}, {"SPACE", 0x39}, {"CAPITAL", 0x3A},
      {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E}, {"F5", 0x3F}, {"F6", 0x40},
      {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44}, {"NUMLOCK", 0x45}, {"SCROLL", 0x46},
      {"NUMPAD7", 0x47}, {"NUMPAD8", 0x48}, {"NUMPAD9", 0x49}, {"SUBTRACT", 0x4A},
      {"NUMPAD4", 0x4B}, {"NUMPAD5", 0x4C}, {"NUMPAD6", 0x4D}, {"ADD", 0x4E}, {"NUMPAD1", 0x4F},
      {"NUMPAD2", 0x50}, {"NUMPAD3", 0x51}, {"NUMPAD0", 0x52}, {"DECIMAL", 0x53},
      {"OEM_102", 0x56}, {"F11", 0x57}, {"F12", 0x58}, {"KANA", 0x70}, {"ABNT_C1", 0x73},
      {"CONVERT", 0x79}, {"NOCONVERT", 0x7B}, {"YEN", 0x7D}, {"NUMPADEQUALS", 0x8D},
      {"CIRCUMFLEX", 0x90}, {"AT", 0x91}, {"COLON", 0x92}, {"UNDERLINE", 0x93}, {"KANJI", 0x94},
      {"NUMPADENTER", 0x9C}, {"RCONTROL", 0x9D}, {"DIVIDE", 0xB5}, {"SYSRQ", 0xB7},
      {"RMENU", 0xB8}, {"PAUSE", 0xC5}, {"HOME", 0xC7}, {"UP", 0xC8}, {"PRIOR", 0xC9},
      {"LEFT", 0xCB}, {"RIGHT", 0xCD}, {"END", 0xCF}, {"DOWN", 0xD0}, {"NEXT", 0xD1},
      {"INSERT", 0xD2}, {"DELETE", 0xD3}, {"LWIN", 0xDB}, {"RWIN", 0xDC}, {"APPS", 0xDD},
  };
  auto it = names.find(name);
  return it == names.end() ? -1 : it->second;
}

bool parse_key_script(const std::string& text, const std::string& name, std::string& error) {
  struct Event {
    long frame;
    int code;
    bool down;
  };
  std::vector<Event> events;
  std::istringstream in(without_utf8_bom(text));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string original = line;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string frame_text, key_text, extra;
    if (!(fields >> frame_text)) continue;  // blank or comment
    bool ok = static_cast<bool>(fields >> key_text) && !(fields >> extra);
    long frame = -1;
    if (ok) {
      char* end = nullptr;
      errno = 0;
      frame = std::strtol(frame_text.c_str(), &end, 10);
      if (*end == '\0' && frame_text[0] != '-' && (errno == ERANGE || frame >= KEY_SCRIPT_FRAME_LIMIT)) {
        error = printable_excerpt(name) + ":" + std::to_string(number) + ": frame " + printable_excerpt(frame_text, 20) +
                " is too large (at most " + std::to_string(KEY_SCRIPT_FRAME_LIMIT - 1) + ")";
        return false;
      }
      ok = errno == 0 && *end == '\0' && frame >= 0 && key_text.size() >= 2 && (key_text[0] == '+' || key_text[0] == '-');
    }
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
  for (const Event& e : events) platform_key_event(static_cast<int>(e.frame), e.code, e.down);
  return true;
}

bool load_key_script(const std::string& path, std::string& error) {
  std::string text, why;
  if (!read_regular_file(path.c_str(), KEY_SCRIPT_LIMIT, text, why)) {
    error = printable_excerpt(path) + ": cannot read key script (" + why + ")";
    return false;
  }
  return parse_key_script(text, path, error);
}
