// Key scripts for --keys: lines "F +KEY" / "F -KEY", and the DirectInput key names they may use.
#pragma once
#include <string>

// Code 0..255 of a key name (A-Z, SPACE, ENTER, ESC, UP, DOWN, F12, or a DirectInput name), -1 if unknown.
int key_code_from_name(const std::string& name);
// Reads the script and schedules its events on the platform. False with a message naming the line.
bool load_key_script(const std::string& path, std::string& error);
