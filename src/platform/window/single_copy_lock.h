// The lock that keeps a second copy of the game from starting: a file held with flock, freed when the
// process ends, however it ends.
#pragma once
#include <string>

// Where the lock lives: in $XDG_RUNTIME_DIR (the user's own folder) when it is set, else in /tmp under a
// name of the user's own.
std::string single_copy_lock_path(const char* runtime_dir, unsigned uid);

enum LockOutcome { LOCK_TAKEN, LOCK_HELD_ELSEWHERE, LOCK_UNAVAILABLE };
// Opens the file (never through a symbolic link, never one another user owns, never anything but a
// regular file) and locks it. LOCK_TAKEN leaves the open file in fd; LOCK_UNAVAILABLE says why.
LockOutcome take_single_copy_lock(const std::string& path, int& fd, std::string& why);
