#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "platform/file_replacement.h"
#include "platform/system_error.h"

namespace linkhaul {
namespace {

using Step = ReplaceError::Step;

[[noreturn]] void Fail(Step step, int error) { throw ReplaceError(step, SystemErrorText(static_cast<unsigned long>(error))); }

bool IsDeviceOrPipe(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// The file that a link names, so that the link itself survives; the path
// as given when it is no link or names nothing yet.
std::string FollowLink(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

// The new file gets what the old one had: its owner, where this writer may
// give it, and its permissions; a file made for the first time gets what
// a plainly created one would.
bool TakeOverPermissions(int fd, const std::string& destination) {
  struct stat info {};
  if (stat(destination.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    if (fchown(fd, info.st_uid, info.st_gid) != 0) {
      // Only a privileged writer can keep another user's ownership; the
      // file is then the writer's, as a rewritten file would be anyway.
    }
    return fchmod(fd, info.st_mode & 07777) == 0;  // after fchown, which may clear set-id bits
  }
  const mode_t mask = umask(0);
  umask(mask);
  return fchmod(fd, 0666 & ~mask) == 0;
}

}  // namespace

class FileReplacement::Handle {
 public:
  explicit Handle(int fd) : fd_(fd) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (fd_ >= 0) close(fd_);
  }
  int Fd() const { return fd_; }
  // The error of the close, 0 when it went well.
  int Close() {
    const int rc = close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

FileReplacement::FileReplacement(const std::string& path) : destination_(FollowLink(path)) {
  if (IsDeviceOrPipe(destination_)) {
    const int fd = open(destination_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) Fail(Step::Create, errno);
    handle_ = std::make_unique<Handle>(fd);
    return;
  }
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    std::string name = destination_ + ".~" + std::to_string(random()) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      temporary_ = std::move(name);
      handle_ = std::make_unique<Handle>(fd);
      break;
    }
    if (errno != EEXIST || attempt >= 100) Fail(Step::Create, errno);
  }
  if (!TakeOverPermissions(handle_->Fd(), destination_)) {
    const int error = errno;
    Discard();
    Fail(Step::Create, error);
  }
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard() noexcept {
  handle_.reset();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

void FileReplacement::WriteThrough(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(handle_->Fd(), data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(Step::Write, errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void FileReplacement::Commit() {
  if (!handle_) return;
  try {
    Flush();
    // A device or pipe has no disk to reach; a file's bytes must be there
    // before it takes the old one's place.
    if (!temporary_.empty() && fsync(handle_->Fd()) != 0) Fail(Step::Write, errno);
    if (const int error = handle_->Close()) Fail(Step::Write, error);
    handle_.reset();
    if (!temporary_.empty() && std::rename(temporary_.c_str(), destination_.c_str()) != 0) Fail(Step::Replace, errno);
    temporary_.clear();
  } catch (...) {
    Discard();
    throw;
  }
}

}  // namespace linkhaul
