#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/error.h"
#include "refsweep/replacing_file.h"

namespace linkhaul {
namespace {

[[noreturn]] void Fail(const std::string& target, int error) {
  throw Error("cannot write output '" + target + "': " + std::strerror(error));
}

bool IsDeviceOrPipe(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// The file that a link names, so that the link itself survives; the path
// as given when it is no link or names nothing yet.
std::string FollowLink(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// The mode the target would get if it were written in place: its own when
// it exists, otherwise what the umask leaves of read-write for everyone.
mode_t TargetMode(const std::string& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

class ReplacingFile::Handle {
 public:
  explicit Handle(int fd) : fd_(fd) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (fd_ >= 0) close(fd_);
  }
  int Fd() const { return fd_; }
  // Returns the error of the close, 0 when it went well.
  int Close() {
    const int rc = close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), destination_(FollowLink(target_)) {
  if (IsDeviceOrPipe(destination_)) {
    const int fd = open(destination_.c_str(), O_WRONLY);
    if (fd < 0) Fail(target_, errno);
    handle_ = std::make_unique<Handle>(fd);
    return;
  }
  std::vector<char> name(destination_.begin(), destination_.end());
  const std::string suffix = ".XXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) Fail(target_, errno);
  temporary_ = name.data();
  handle_ = std::make_unique<Handle>(fd);
  if (fchmod(fd, TargetMode(destination_)) != 0) Fail(target_, errno);
}

ReplacingFile::~ReplacingFile() {
  if (!handle_) return;  // committed
  handle_.reset();
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void ReplacingFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(handle_->Fd(), data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(target_, errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void ReplacingFile::Commit() {
  if (const int error = handle_->Close()) Fail(target_, error);
  if (!temporary_.empty() && std::rename(temporary_.c_str(), destination_.c_str()) != 0) Fail(target_, errno);
  handle_.reset();
}

}  // namespace linkhaul
