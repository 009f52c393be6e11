/*
 * Writes a new version of a file under a temporary name and moves it over the old one on Commit. A
 * device or pipe cannot be replaced, so it is opened and written directly; an empty temporary_
 * marks that case from then on. Until Commit has succeeded, destruction or an error during Commit
 * goes through Discard, which closes the handle and deletes the temporary file. Failures throw a
 * ReplaceError with the step that failed.
 */
#include <windows.h>

#include <memory>
#include <random>

#include "platform/file_replacement.h"
#include "platform/system_error.h"
#include "platform/win32/owned_handle.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

using Step = ReplaceError::Step;

[[noreturn]] void Fail(Step step, DWORD error) { throw ReplaceError(step, SystemErrorText(error)); }

// A character device such as NUL or CON, or a named pipe.
bool IsDeviceOrPipe(const std::wstring& path) {
  // An access of 0 asks for no reading or writing, just enough to query the type. A path that
  // cannot be opened, such as a file not there yet, counts as an ordinary file.
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// The marks a user may have set on the old file stay on the new one.
void TakeOverMarks(const std::wstring& temporary, const std::wstring& destination) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = GetFileAttributesW(destination.c_str());
  // The invalid value has all bits set, so it must be ruled out before masking. A read-only,
  // hidden, archived file has 0x23; masked, 0x22 is set, without the read-only bit.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKept) != 0) {
    SetFileAttributesW(temporary.c_str(), attributes & kKept);
  }
}

}  // namespace

class FileReplacement::Handle {
 public:
  explicit Handle(HANDLE file) : file_(file) {}
  HANDLE Get() const { return file_.Get(); }
  // The error of the close, 0 when it went well.
  DWORD Close() { return file_.Close() ? 0 : GetLastError(); }

 private:
  OwnedFile file_;
};

FileReplacement::FileReplacement(const std::string& path) : destination_(path) {
  const std::wstring destination = Widen(destination_);
  if (IsDeviceOrPipe(destination)) {
    const HANDLE device = CreateFileW(destination.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) Fail(Step::Create, GetLastError());
    handle_ = std::make_unique<Handle>(device);
    return;
  }
  // CREATE_NEW never takes over a file that another writer is making.
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    std::string name = destination_ + ".~" + std::to_string(random()) + ".tmp";
    const HANDLE file =
        CreateFileW(Widen(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      temporary_ = std::move(name);
      handle_ = std::make_unique<Handle>(file);
      return;
    }
    const DWORD error = GetLastError();
    // Only a name already taken is worth another try; other errors fail at once. Attempts run from
    // 0 to 100, so the 101st taken name gives up.
    if (error != ERROR_FILE_EXISTS || attempt >= 100) Fail(Step::Create, error);
  }
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard() noexcept {
  // Closed before the delete: the temporary file was opened without sharing, so it cannot be
  // deleted while the handle is open.
  handle_.reset();
  if (!temporary_.empty()) DeleteFileW(Widen(temporary_).c_str());
  temporary_.clear();
}

void FileReplacement::WriteThrough(const char* data, std::size_t size) {
  while (size > 0) {
    // WriteFile takes a 32-bit count, so at most 1 GiB goes per call: 2.5 GiB is written as 1, 1
    // and 0.5. The loop advances by what was really written.
    const DWORD part = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle_->Get(), data, part, &written, nullptr)) Fail(Step::Write, GetLastError());
    data += written;
    size -= written;
  }
}

void FileReplacement::Commit() {
  // Without a handle the work is already committed or discarded, so a repeated Commit does
  // nothing.
  if (!handle_) return;
  try {
    Flush();
    // A device or pipe has no disk to reach; a file's bytes must be there
    // before it takes the old one's place.
    if (!temporary_.empty() && !FlushFileBuffers(handle_->Get())) Fail(Step::Write, GetLastError());
    // Closing can still report a failed write, so it is checked while the old file is untouched.
    // The unshared handle must also be closed before the move.
    if (const DWORD error = handle_->Close()) Fail(Step::Write, error);
    handle_.reset();
    if (!temporary_.empty()) {
      const std::wstring temporary = Widen(temporary_);
      const std::wstring destination = Widen(destination_);
      // Done before the move, while the old file's attributes can still be read.
      TakeOverMarks(temporary, destination);
      if (!MoveFileExW(temporary.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Fail(Step::Replace, GetLastError());
      }
      // The temporary name no longer exists; clearing it leaves the destructor nothing to delete.
      temporary_.clear();
    }
  } catch (...) {
    Discard();
    throw;
  }
}

}  // namespace linkhaul
