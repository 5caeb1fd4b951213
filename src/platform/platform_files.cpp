// Files the game reads and writes: regular files only, never more than a bound, never a half-written one.
// Plain POSIX, so every device (the browser's too) shares it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

static std::string size_text(long bytes) {
  if (bytes >= (1L << 20) && bytes % (1L << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

// A FIFO or a device could block or never end: open without waiting, then insist on a regular file.
static int open_regular(const char* path, long max_bytes, std::string& why) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    why = "a folder, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_size > max_bytes) {
    why = "larger than " + size_text(max_bytes);
  } else {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
  }
  close(fd);
  return -1;
}

FILE* open_regular_file(const char* path, long max_bytes, std::string& why) {
  int fd = open_regular(path, max_bytes, why);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    why = std::strerror(errno);
    close(fd);
  }
  return file;
}

bool read_regular_file(const char* path, long max_bytes, std::string& bytes, std::string& why) {
  bytes.clear();
  int fd = open_regular(path, max_bytes, why);
  if (fd < 0) return false;
  // Straight into the string: a 64 KB buffer on the stack is the browser build's whole stack. A small file
  // grows it by its own size, not by 64 KB to clear each time (the page reads 72 data files at its start).
  struct stat st;
  size_t step = fstat(fd, &st) == 0 && st.st_size >= 0 && st.st_size < 65536 ? (size_t)st.st_size + 1 : 65536;
  for (;;) {
    size_t had = bytes.size();
    bytes.resize(had + step);
    ssize_t n = read(fd, bytes.data() + had, step);
    bytes.resize(had + (n > 0 ? n : 0));
    if (n == (ssize_t)step) step = 65536;  // the file grew since it was measured
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      break;
    }
    if (n == 0) {
      close(fd);
      return true;
    }
    // The file may grow after it was measured: the bound holds for what is read, too.
    if ((long)bytes.size() > max_bytes) {
      why = "larger than " + size_text(max_bytes);
      break;
    }
  }
  close(fd);
  bytes.clear();
  return false;
}

static const char UTF8_BOM[] = "\xEF\xBB\xBF";

std::string without_utf8_bom(const std::string& text) {
  return text.compare(0, 3, UTF8_BOM) == 0 ? text.substr(3) : text;
}

void skip_utf8_bom(FILE* file) {
  char start[3];
  size_t got = std::fread(start, 1, 3, file);
  if (got == 3 && std::memcmp(start, UTF8_BOM, 3) == 0) return;
  std::rewind(file);
}

bool write_whole_file(const std::string& path, const std::string& bytes, std::string& why) {
  // Renaming over a device or a folder would replace it, not write into it.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "a folder of that name exists" : "not a regular file";
    return false;
  }
  // Into a temporary file beside the real one, then renamed: a reader never sees half a file.
  size_t slash = path.rfind('/');
  std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".kentouki-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  int error = fchmod(fd, 0644) == 0 ? 0 : errno;
  for (size_t done = 0; error == 0 && done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    else done += n;
  }
  bool ok = error == 0;
  if (!ok) why = std::strerror(error);
  if (close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}
