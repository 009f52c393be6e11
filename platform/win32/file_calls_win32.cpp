#include "platform/file_calls.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

#include <cerrno>

#include "platform/win32/wide_text.h"

namespace linkhaul {

bool StatPath(const std::string& path, PathStatus& status) {
  struct _stat64 info {};
  if (_wstat64(Widen(path).c_str(), &info) != 0) return false;
  status.isRegularFile = (info.st_mode & _S_IFMT) == _S_IFREG;
  status.isFolder = (info.st_mode & _S_IFMT) == _S_IFDIR;
  status.size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::FILE* OpenPath(const std::string& path, const char* mode) {
  return _wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

namespace {

// A stream for fd, which is closed when there can be none (errno kept).
// error, when not 0, says there may be none.
std::FILE* StreamFor(int fd, const char* mode, int error = 0) {
  std::FILE* file = error == 0 ? _fdopen(fd, mode) : nullptr;
  if (!file) {
    if (error == 0) error = errno;
    _close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path) {
  const int fd = _wopen(Widen(path).c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) return nullptr;  // a folder among others
  // A device name (CON, NUL, COM1) opens too: only a file on a disk is taken.
  const bool onDisk = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_DISK;
  return StreamFor(fd, "rb", onDisk ? 0 : ENOENT);
}

std::FILE* OpenExistingForWriting(const std::string& path, bool empty) {
  const int fd = _wopen(Widen(path).c_str(), _O_WRONLY | _O_BINARY | (empty ? _O_TRUNC : 0));
  if (fd < 0) return nullptr;
  return StreamFor(fd, "wb");
}

std::string AbsolutePath(const std::string& path) {
  const std::wstring wide = Widen(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return Narrow(full);
    }
    full.resize(length);  // the size it needs, with the terminating zero
  }
}

}  // namespace linkhaul
