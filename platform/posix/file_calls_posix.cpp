#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace linkhaul {

bool StatPath(const std::string& path, PathStatus& status) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  status.isRegularFile = S_ISREG(info.st_mode);
  status.isFolder = S_ISDIR(info.st_mode);
  status.size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::FILE* OpenPath(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

namespace {

// A stream for fd, which is closed when there can be none (errno kept).
// error, when not 0, says there may be none.
std::FILE* StreamFor(int fd, const char* mode, int error = 0) {
  std::FILE* file = error == 0 ? fdopen(fd, mode) : nullptr;
  if (!file) {
    if (error == 0) error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path) {
  // Not kept waiting by a pipe: what is no regular file is turned away.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  int error = 0;
  if (fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = ENOENT;
  }
  return StreamFor(fd, "rb", error);
}

std::FILE* OpenExistingForWriting(const std::string& path, bool empty) {
  const int fd = open(path.c_str(), O_WRONLY | (empty ? O_TRUNC : O_NONBLOCK));
  if (fd < 0) return nullptr;
  return StreamFor(fd, "wb");
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char folder[PATH_MAX];
  if (!getcwd(folder, sizeof folder)) return path;
  return std::string(folder) + "/" + path;
}

}  // namespace linkhaul
