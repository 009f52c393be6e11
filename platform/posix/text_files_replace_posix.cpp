/*
 * The steps for replacing a file by way of a temporary one beside it: find the real target, create
 * the temporary, flush it, move it over. The caller keeps this order and closes the stream itself.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "platform/text_files_replace.h"

namespace linkhaul {

// Links are resolved so that the later rename replaces the file and not the link; a path that
// cannot be resolved is returned as given.
std::string ReplacedFile(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

std::FILE* CreateFileBeside(const std::string& destination, std::string& temporary) {
  std::random_device random;
  // Only a name already taken leads to another try; any other error gives null and an empty
  // temporary.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = destination + ".~" + std::to_string(random()) + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (std::FILE* file = fdopen(fd, "wb")) return file;
      close(fd);
      unlink(temporary.c_str());
      break;
    }
    if (errno != EEXIST) break;
  }
  temporary.clear();
  return nullptr;
}

// fflush must come first, as fsync does not see bytes still in the stream's buffer.
bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

// Returns an empty string on success, otherwise the reason, with the temporary file deleted.
std::string MoveFileOver(const std::string& temporary, const std::string& destination) {
  struct stat info {};
  if (stat(destination.c_str(), &info) == 0) {
    chmod(temporary.c_str(), info.st_mode & 07777);
    if (chown(temporary.c_str(), info.st_uid, info.st_gid) != 0) {
      // Only a privileged writer can keep another user's ownership; the
      // file is then the writer's, as a rewritten file would be anyway.
    }
  }
  if (std::rename(temporary.c_str(), destination.c_str()) == 0) return {};
  const int error = errno;
  unlink(temporary.c_str());
  return std::strerror(error);
}

}  // namespace linkhaul
