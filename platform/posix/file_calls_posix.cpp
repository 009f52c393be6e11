/*
 * Carries out the file calls on POSIX descriptors. A ReadingFile owns its descriptor from
 * OpenRegularFile until Close, and failed opens and reads leave their reason in errno.
 */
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

ReadingFile OpenRegularFile(const std::string& path) {
  // Not kept waiting by a pipe: what is no regular file is turned away.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  // Holds the reason until the descriptor is closed, since close may overwrite errno.
  int error = 0;
  if (fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = ENOENT;
  }
  ReadingFile file(fd, static_cast<std::uint64_t>(info.st_size));
  if (error == 0) return file;
  file.Close();
  errno = error;
  return {};
}

long long ReadingFile::Read(char* into, std::size_t count) {
  for (;;) {
    const ssize_t got = read(descriptor_, into, count);
    // A signal that arrives before any byte is read gives EINTR, and the read is repeated.
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool ReadingFile::Rewind() { return lseek(descriptor_, 0, SEEK_SET) == 0; }

void ReadingFile::Close() noexcept {
  // The member becomes -1 before close runs, so the destructor after an explicit Close does
  // nothing.
  if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
}

std::FILE* OpenExistingForWriting(const std::string& path, bool empty) {
  // Without O_CREAT a missing file fails; with O_NONBLOCK a FIFO that has no reader fails at once.
  const int fd = open(path.c_str(), O_WRONLY | (empty ? O_TRUNC : O_NONBLOCK));
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    // A failed fdopen leaves the descriptor open and still owned here.
    close(fd);
    errno = error;
  }
  return file;
}

std::string AbsolutePath(const std::string& path) {
  // An empty path counts as relative and gives the current folder plus a slash.
  if (!path.empty() && path[0] == '/') return path;
  char folder[PATH_MAX];
  if (!getcwd(folder, sizeof folder)) return path;
  return std::string(folder) + "/" + path;
}

}  // namespace linkhaul
