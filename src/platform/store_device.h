// What the profile store needs from the device it runs on: where the player's profile lives, and what
// to do once a transaction is written (the browser copies its files into IndexedDB).
#pragma once
#include <string>

// The player's own profile file, its folder made if missing; "" and why when there is none.
std::string store_default_path(std::string& why);
void store_written();
// The journal: WAL on a disk. The browser's copy into IndexedDB reads the files between frames, where
// the database file alone is always whole (a WAL pair might be caught mid-checkpoint, a journal file
// vanish while it is read): there the journal stays in memory, and IndexedDB gets only whole states.
const char* store_journal_mode();
