/*
 * Creates a new file beside the one it replaces and later moves it over the original, which stays
 * whole until that move. The calls belong in the order create, write, flush, close, move: Windows
 * does not rename a file that the C run-time still holds open.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>

#include "platform/text_files_replace.h"
#include "platform/win32/system_message.h"

namespace linkhaul {

std::string ReplacedFile(const std::string& path) { return path; }

std::FILE* CreateFileBeside(const std::string& destination, std::string& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = destination + ".~" + std::to_string(random()) + ".tmp";
    // _O_EXCL makes a name already in use fail with EEXIST, the one error worth another random
    // number.
    const int fd = _open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
      if (std::FILE* file = _fdopen(fd, "wb")) return file;
      _close(fd);
      DeleteFileA(temporary.c_str());
      break;
    }
    if (errno != EEXIST) break;
  }
  temporary.clear();
  return nullptr;
}

// fflush hands the C buffer to the system first; _commit alone would miss those bytes.
bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

std::string MoveFileOver(const std::string& temporary, const std::string& destination) {
  // The marks a user may have set on the file stay on it.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = GetFileAttributesA(destination.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKept) != 0) {
    SetFileAttributesA(temporary.c_str(), attributes & kKept);
  }
  if (MoveFileExA(temporary.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  // Taken before DeleteFileA, which may set an error of its own.
  const DWORD error = GetLastError();
  DeleteFileA(temporary.c_str());
  return SystemMessage(error);
}

}  // namespace linkhaul
