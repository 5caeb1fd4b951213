// The game's state at the end of a run as one JSON object, for scripts, tests and replays.
#pragma once
#include <string>

std::string state_json(long frames);
// Writes state_json to `path`; false (and `error` says why) when the file cannot be written.
bool write_state_dump(const std::string& path, long frames, std::string& error);
