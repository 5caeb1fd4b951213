// The single-copy lock. In a folder others may write to (/tmp), whatever stands at the lock's name may
// have been planted: a symbolic link is never followed and a file is used only if it is ours.
#include "platform/window/single_copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string single_copy_lock_path(const char* runtime_dir, unsigned uid) {
  if (runtime_dir && runtime_dir[0] == '/') return std::string(runtime_dir) + "/kentouki.lock";
  return "/tmp/kentouki-" + std::to_string(uid) + ".lock";
}

LockOutcome take_single_copy_lock(const std::string& path, int& fd, std::string& why) {
  // Without O_CLOEXEC a child (the message-box helper) would inherit the lock; O_NONBLOCK: a FIFO
  // in its place must not hold the start up.
  fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) {
    why = errno == ELOOP ? "a symbolic link stands in its place" : std::strerror(errno);
    return LOCK_UNAVAILABLE;
  }
  struct stat st;
  LockOutcome outcome = LOCK_UNAVAILABLE;
  if (fstat(fd, &st) != 0)
    why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    why = "not a regular file";
  else if (st.st_uid != geteuid())
    why = "another user owns it";
  else if (flock(fd, LOCK_EX | LOCK_NB) == 0)
    return LOCK_TAKEN;
  else if (errno == EWOULDBLOCK)
    outcome = LOCK_HELD_ELSEWHERE;
  else
    why = std::strerror(errno);
  close(fd);
  fd = -1;
  return outcome;
}
