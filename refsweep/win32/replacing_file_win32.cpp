/*
 * Writes output under a temporary name beside the target and moves it over the target only at the
 * end, so an unfinished run leaves the old file in place. The constructor opens the handle, Write
 * fills it, and Commit closes it and does the move; Write and Commit need the handle, so neither
 * may follow a successful Commit. A device or pipe cannot be replaced, so it is opened directly
 * and temporary_ stays empty, which the later steps test.
 */
#include <windows.h>

#include <string>

#include "platform/error.h"
#include "refsweep/replacing_file.h"

namespace linkhaul {
namespace {

std::string SystemReason(DWORD error) {
  char* text = nullptr;
  const DWORD size = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<char*>(&text), 0, nullptr);
  // With no system text for the code, the number stands in, as in "error 1234".
  std::string reason = size > 0 ? std::string(text, size) : "error " + std::to_string(error);
  LocalFree(text);
  // The system's messages end in a period and a line break: one line here.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' ||
                             reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason;
}

[[noreturn]] void Fail(const std::string& target, DWORD error) {
  throw Error("cannot write output '" + target + "': " + SystemReason(error));
}

// A character device such as NUL or CON, or a named pipe.
bool IsDeviceOrPipe(const std::string& path) {
  // Access 0 asks only for the handle's type, not for reading or writing. A target that does not
  // exist yet fails here and so counts as an ordinary file.
  const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

}  // namespace

class ReplacingFile::Handle {
 public:
  explicit Handle(HANDLE file) : file_(file) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  HANDLE Get() const { return file_; }
  // Returns the error of the close, 0 when it went well.
  DWORD Close() {
    // Clearing file_ keeps the destructor from closing the same handle twice.
    const BOOL closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    return closed ? 0 : GetLastError();
  }

 private:
  HANDLE file_;
};

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), destination_(target_) {
  if (IsDeviceOrPipe(destination_)) {
    const HANDLE device = CreateFileA(destination_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) Fail(target_, GetLastError());
    handle_ = std::make_unique<Handle>(device);
    return;
  }
  // A fresh name beside the target; CREATE_NEW never takes over a file that
  // another run is writing.
  const std::string stem = destination_ + ".~" + std::to_string(GetCurrentProcessId()) + "-";
  for (unsigned attempt = 0;; ++attempt) {
    temporary_ = stem + std::to_string(attempt) + ".tmp";
    const HANDLE file = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = std::make_unique<Handle>(file);
      return;
    }
    const DWORD error = GetLastError();
    // Only a name already taken is worth another try, up to attempt 1000; other errors, such as a
    // missing folder, end the loop at once.
    if (error != ERROR_FILE_EXISTS || attempt >= 1000) Fail(target_, error);
  }
}

ReplacingFile::~ReplacingFile() {
  if (!handle_) return;  // committed
  // The temporary was opened with no sharing, so it must be closed before it can be deleted.
  handle_.reset();
  if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
}

void ReplacingFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    // WriteFile takes a 32-bit count, so large data goes out in parts: 0x50000000 bytes become
    // 0x40000000 and then 0x10000000.
    const DWORD part = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle_->Get(), data, part, &written, nullptr)) Fail(target_, GetLastError());
    data += written;
    size -= written;
  }
}

void ReplacingFile::Commit() {
  // The close comes first because the unshared handle would block the move. If either step fails,
  // handle_ stays set and the destructor deletes the temporary.
  if (const DWORD error = handle_->Close()) Fail(target_, error);
  if (!temporary_.empty() && !MoveFileExA(temporary_.c_str(), destination_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    Fail(target_, GetLastError());
  }
  handle_.reset();
}

}  // namespace linkhaul
