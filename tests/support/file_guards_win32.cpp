/*
 * Builds the Windows guards from two mechanisms: the read-only attribute, and a handle whose share
 * flags shut other openers out. Start() puts a guard in force or returns the reason it cannot, and
 * the destructor restores the attributes or closes the handle. Requests Windows cannot meet get an
 * Unavailable guard.
 */
#include <windows.h>

#include "support/file_guards.h"

namespace linkhaul::test {
namespace {

// Call this directly after the failing function, because a later Windows call may replace the
// error code.
std::string Failure(const char* what, const std::string& path) {
  return std::string(what) + " " + path + " failed with error " + std::to_string(GetLastError());
}

class ReadOnlyAttribute : public FileGuard {
 public:
  explicit ReadOnlyAttribute(std::string path) : path_(std::move(path)) {}
  ~ReadOnlyAttribute() override {
    if (set_) SetFileAttributesA(path_.c_str(), previous_);
  }
  std::string Start() override {
    previous_ = GetFileAttributesA(path_.c_str());
    if (previous_ == INVALID_FILE_ATTRIBUTES) return Failure("GetFileAttributesA", path_);
    // The flag is added to the attributes already there, so hidden or archive, for example,
    // survive.
    if (!SetFileAttributesA(path_.c_str(), previous_ | FILE_ATTRIBUTE_READONLY)) {
      return Failure("SetFileAttributesA", path_);
    }
    // Set before the probe below, so the destructor restores the attributes even when Start()
    // reports that the guard is of no use.
    set_ = true;
    // Wine keeps the attribute in the permission bits, which bind no one
    // when it runs as root: then the attribute protects nothing to test.
    const HANDLE writer = CreateFileA(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writer == INVALID_HANDLE_VALUE) return {};
    CloseHandle(writer);
    return "the read-only attribute stops no writer here (Wine running as root)";
  }

 private:
  std::string path_;
  DWORD previous_ = 0;
  bool set_ = false;
};

// A handle held open with the given share flags (none: no one else may
// open the file).
class HeldHandle : public FileGuard {
 public:
  HeldHandle(std::string path, DWORD share) : path_(std::move(path)), share_(share) {}
  ~HeldHandle() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  std::string Start() override {
    handle_ = CreateFileA(path_.c_str(), GENERIC_READ, share_, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    // After a failure handle_ stays INVALID_HANDLE_VALUE, CreateFileA's own failure value, and the
    // destructor closes nothing.
    return handle_ == INVALID_HANDLE_VALUE ? Failure("CreateFileA", path_) : std::string();
  }

 private:
  std::string path_;
  DWORD share_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<FileGuard> ReadOnly(const std::string& path) { return std::make_unique<ReadOnlyAttribute>(path); }

std::unique_ptr<FileGuard> NoNewFiles(const std::string&) {
  return std::make_unique<Unavailable>("no attribute keeps files from being created in a folder");
}

// Sharing nothing makes any later open for reading or writing fail while the handle is held.
std::unique_ptr<FileGuard> Locked(const std::string& path) { return std::make_unique<HeldHandle>(path, 0); }

std::unique_ptr<FileGuard> LockedForWriting(const std::string& path) {
  // Others may open the file for reading, but a request for write access conflicts with this share
  // mode.
  return std::make_unique<HeldHandle>(path, FILE_SHARE_READ);
}

std::unique_ptr<FileGuard> WritesFailBeyond(unsigned long) {
  return std::make_unique<Unavailable>("Wine's file writes cannot be limited from the Windows side");
}

}  // namespace linkhaul::test
