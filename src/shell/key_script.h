// Key scripts for --keys: lines "F +KEY" / "F -KEY", and the DirectInput key names they may use.
#pragma once
#include <string>

// Code 0..255 of a key name (A-Z, SPACE, ENTER, ESC, UP, DOWN, F12, or a DirectInput name), -1 if unknown.
int key_code_from_name(const std::string& name);
constexpr long KEY_SCRIPT_LIMIT = 1L << 20;         // bytes; a longer script is refused
constexpr long KEY_SCRIPT_FRAME_LIMIT = 100000000;  // frames (about 19 days)

// Reads the script (a regular file of at most KEY_SCRIPT_LIMIT bytes) and schedules its events on the
// platform. False with a message naming the line.
bool load_key_script(const std::string& path, std::string& error);
// The same for a script's text; `name` is what messages call it. Nothing is scheduled on an error.
bool parse_key_script(const std::string& text, const std::string& name, std::string& error);
