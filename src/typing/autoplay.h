// A built-in player for demos, tests and balancing: presses keys for the game at a set rate.
#pragma once
#include <string>

// Parses "KPS[:ACC[:nosword]]"; false when malformed.
bool autoplay_configure(const std::string& setting);
bool autoplay_enabled();
// Adds the autoplayer's keys to this frame's snapshot (called by the frame loop before the tracker).
void autoplay_keys(char snapshot[256]);
void reset_autoplay_state();
