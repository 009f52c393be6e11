/*
 * Builds the POSIX guards behind the factory functions at the end. A guard changes nothing until
 * Start(), which returns an empty string on success or the reason for failure; its destructor then
 * undoes only what Start() achieved, as recorded in set_. Files and folders share one guard that
 * tries the immutable flag first and the permission bits second, while the size limit acts on the
 * whole process.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "support/file_guards.h"

namespace linkhaul::test {
namespace {

class ImmutableFlag : public FileGuard {
 public:
  explicit ImmutableFlag(std::string path) : path_(std::move(path)) {}
  ~ImmutableFlag() override {
    // An immutable file cannot be deleted, so a flag left set would also block the test's own
    // cleanup.
    if (set_) Change(false);
  }
  std::string Start() override {
    if (!Change(true)) return "the immutable flag cannot be set on " + path_ + ": " + std::strerror(errno);
    set_ = true;
    return {};
  }

 private:
  bool Change(bool on) const {
    // Opening for reading is enough to change the flags, and it still works when the flag is set
    // and has to be cleared, or when the path is a folder.
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // close() may overwrite errno, which Start() still needs for its message.
    const int error = errno;
    close(fd);
    errno = error;
    return done;
  }

  std::string path_;
  bool set_ = false;
};

// Without the capability to set the immutable flag, a writer that is not
// root is still stopped by the permission bits.
class NoWritePermission : public FileGuard {
 public:
  explicit NoWritePermission(std::string path) : path_(std::move(path)) {}
  ~NoWritePermission() override {
    if (set_) chmod(path_.c_str(), previous_);
  }
  std::string Start() override {
    if (geteuid() == 0) return "root writes whatever the permission bits say";
    struct stat info {};
    if (stat(path_.c_str(), &info) != 0) return path_ + ": " + std::strerror(errno);
    // The mask drops the file type and keeps the mode bits chmod takes. A mode of 0644 becomes
    // 0444 below, and the destructor puts 0644 back.
    previous_ = info.st_mode & 07777;
    if (chmod(path_.c_str(), previous_ & ~mode_t{0222}) != 0) return path_ + ": " + std::strerror(errno);
    set_ = true;
    return {};
  }

 private:
  std::string path_;
  mode_t previous_ = 0;
  bool set_ = false;
};

// The first of two guards that can be used here.
class EitherGuard : public FileGuard {
 public:
  EitherGuard(std::unique_ptr<FileGuard> first, std::unique_ptr<FileGuard> second)
      : first_(std::move(first)), second_(std::move(second)) {}
  std::string Start() override {
    // The second guard is started only when the first fails. Both reasons are reported if neither
    // works.
    const std::string whyNotFirst = first_->Start();
    if (whyNotFirst.empty()) return {};
    const std::string whyNotSecond = second_->Start();
    return whyNotSecond.empty() ? std::string() : whyNotFirst + "; " + whyNotSecond;
  }

 private:
  std::unique_ptr<FileGuard> first_, second_;
};

std::unique_ptr<FileGuard> Unwritable(const std::string& path) {
  return std::make_unique<EitherGuard>(std::make_unique<ImmutableFlag>(path), std::make_unique<NoWritePermission>(path));
}

// The limit covers every file this process writes while the guard lives, logs included, so keep
// its scope short.
class FileSizeLimit : public FileGuard {
 public:
  explicit FileSizeLimit(unsigned long maxBytes) : maxBytes_(maxBytes) {}
  ~FileSizeLimit() override {
    if (!set_) return;
    // The limit goes back first, so that no write can meet it once the signal is no longer
    // ignored.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  std::string Start() override {
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) return std::strerror(errno);
    // Without the signal a write past the limit fails with EFBIG instead of
    // ending the program.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Only the soft limit is lowered. The hard limit stays, so a process without privileges can
    // raise the soft one again afterwards.
    limit.rlim_cur = maxBytes_;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      // set_ is still false, so the destructor would not put the handler back.
      std::signal(SIGXFSZ, previousHandler_);
      return std::string("the file size limit cannot be set: ") + std::strerror(errno);
    }
    set_ = true;
    return {};
  }

 private:
  unsigned long maxBytes_;
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
  bool set_ = false;
};

}  // namespace

std::unique_ptr<FileGuard> ReadOnly(const std::string& path) { return Unwritable(path); }

std::unique_ptr<FileGuard> NoNewFiles(const std::string& folder) { return Unwritable(folder); }

std::unique_ptr<FileGuard> Locked(const std::string&) {
  return std::make_unique<Unavailable>("POSIX has no lock that keeps a writer from opening a file");
}

std::unique_ptr<FileGuard> LockedForWriting(const std::string& path) { return Locked(path); }

std::unique_ptr<FileGuard> WritesFailBeyond(unsigned long maxBytes) {
  return std::make_unique<FileSizeLimit>(maxBytes);
}

}  // namespace linkhaul::test
