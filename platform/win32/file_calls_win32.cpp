/*
 * Carries out the basic file operations through the C runtime's wide-character calls, after
 * turning UTF-8 paths into UTF-16. Failures come back as false, null, a negative count or an empty
 * ReadingFile, mostly with the reason in errno. The descriptors are opened in binary mode, so no
 * line endings are translated.
 */
#include "platform/file_calls.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "platform/win32/wide_text.h"

namespace linkhaul {

bool StatPath(const std::string& path, PathStatus& status) {
  struct _stat64 info {};
  // On failure status is left as the caller passed it.
  if (_wstat64(Widen(path).c_str(), &info) != 0) return false;
  status.isRegularFile = (info.st_mode & _S_IFMT) == _S_IFREG;
  status.isFolder = (info.st_mode & _S_IFMT) == _S_IFDIR;
  status.size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::FILE* OpenPath(const std::string& path, const char* mode) {
  return _wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

ReadingFile OpenRegularFile(const std::string& path) {
  const int fd = _wopen(Widen(path).c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) return {};  // a folder among others
  // A device name (CON, NUL, COM1) opens too: only a file on a disk is taken.
  const bool onDisk = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_DISK;
  const long long size = onDisk ? _filelengthi64(fd) : -1;
  // Kept because closing the file may change errno. A device reports ENOENT, as though no file
  // were there.
  const int error = !onDisk ? ENOENT : errno;
  // Takes the descriptor before the size is checked; with size -1 the object is only closed and
  // dropped.
  ReadingFile file(fd, static_cast<std::uint64_t>(size));
  if (size >= 0) return file;
  file.Close();
  errno = error;
  return {};
}

long long ReadingFile::Read(char* into, std::size_t count) {
  // The library reads at most INT_MAX bytes a call.
  return _read(descriptor_, into, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}

bool ReadingFile::Rewind() { return _lseeki64(descriptor_, 0, SEEK_SET) == 0; }

void ReadingFile::Close() noexcept {
  // The descriptor is replaced by -1 before closing, so a second Close does nothing.
  if (descriptor_ >= 0) _close(std::exchange(descriptor_, -1));
}

std::FILE* OpenExistingForWriting(const std::string& path, bool empty) {
  // Without _O_CREAT a missing file is an error, not a new file.
  const int fd = _wopen(Widen(path).c_str(), _O_WRONLY | _O_BINARY | (empty ? _O_TRUNC : 0));
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    _close(fd);
    errno = error;
  }
  return file;
}

std::string AbsolutePath(const std::string& path) {
  const std::wstring wide = Widen(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    // The result excludes the terminating zero on success but includes it when the buffer is too
    // small. A 300-character path first gives 301, the buffer grows to 301, and the next call
    // gives 300, which fits.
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
