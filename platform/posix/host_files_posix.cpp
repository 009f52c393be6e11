/*
 * Small file helpers on plain POSIX calls: naming paths, making folders and files that only the
 * user can open, listing a folder and removing files. Making a folder or file throws Error with
 * the system's reason when it fails, while listing an unreadable folder gives an empty list and a
 * failed removal gives false.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/error.h"
#include "platform/host_files.h"

namespace linkhaul::host {
namespace {

std::string Reason(int error) { return std::strerror(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }
  // The caller takes over closing; the destructor then finds -1 and does nothing.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// write may take fewer bytes than offered, so the rest is offered again; a call interrupted by a
// signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string UserTempFolder() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder && *folder ? folder : "/tmp";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Adds a slash only where one is needed: "/tmp" and "a" give "/tmp/a", "/" and "a" give "/a", and
// an empty folder gives the bare name.
std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// "/a/b" gives "/a", "/a" gives "/", and "a" gives the current folder.
std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void CreateFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  throw Error("Cannot make the folder \"" + folder + "\": " + Reason(errno));
}

// O_EXCL makes the check and the creation one step: a name already taken gives false and its file
// stays untouched.
bool CreateNewFile(const std::string& path, std::string_view bytes) {
  Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (file.Get() < 0) {
    if (errno == EEXIST) return false;
    throw Error("Cannot write \"" + path + "\": " + Reason(errno));
  }
  const bool written = WriteAll(file.Get(), bytes);
  // Kept for a failed write, as the unlink below may set errno anew.
  const int error = errno;
  // A close can report a late write error, so it counts as a failed write too; Release keeps the
  // destructor from closing the number a second time.
  if (!written || close(file.Release()) != 0) {
    unlink(path.c_str());
    throw Error("Cannot write \"" + path + "\": " + Reason(written ? errno : error));
  }
  return true;
}

std::vector<FolderFile> ListFolderFiles(const std::string& folder) {
  std::vector<FolderFile> files;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return files;
  while (const dirent* entry = readdir(dir.get())) {
    struct stat info {};
    // Links are judged as themselves, not by their targets, and so are skipped, as is an entry
    // that vanished since readdir gave its name.
    if (fstatat(dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
      continue;
    }
    const auto since = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    files.push_back({entry->d_name, std::chrono::system_clock::time_point(
                                        std::chrono::duration_cast<std::chrono::system_clock::duration>(since))});
  }
  return files;
}

bool RemoveFile(const std::string& path) noexcept { return unlink(path.c_str()) == 0; }

}  // namespace linkhaul::host
