/*
 * Provides folder and file helpers on Win32 calls: finding the temporary folder, joining and
 * splitting paths, making folders, and creating, listing and removing files. Paths are UTF-8
 * outside and UTF-16 at the system calls. Creating a folder or file throws on real failures, while
 * a name already taken is an ordinary result; listing and removing report failure only as an empty
 * list or false.
 */
#include <windows.h>

#include <algorithm>

#include "base/error.h"
#include "platform/host_files.h"
#include "platform/system_error.h"
#include "platform/win32/owned_handle.h"
#include "platform/win32/wide_text.h"

namespace linkhaul::host {
namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    // A write that succeeds with 0 bytes counts as failure, since the loop would otherwise never
    // end.
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// FILETIME counts 100-nanosecond steps from 1601; system_clock from 1970.
std::chrono::system_clock::time_point TimeOf(const FILETIME& time) {
  const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // The constant is 1970 in FILETIME steps: 116444736010000000 ticks leave 10000000, one second
  // after 1970. The subtraction is signed, so earlier times come out negative.
  const auto since1970 = std::chrono::duration<long long, std::ratio<1, 10000000>>(
      static_cast<long long>(ticks) - 116444736000000000LL);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since1970));
}

}  // namespace

std::string UserTempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  // A length above MAX_PATH is the size needed, not text in the buffer.
  if (length == 0 || length > MAX_PATH) throw Error("Cannot find the temporary folder: " + SystemErrorText(GetLastError()));
  // Trailing separators are then cut while more than three characters remain: "C:\Temp\" becomes
  // "C:\Temp", but "C:\" stays whole.
  std::string folder = Narrow(std::wstring_view(buffer, length));
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, and no second separator is added: "C:\" and "a" give
  // "C:\a".
  return folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder + name : folder + "\\" + name;
}

std::string FolderOfPath(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  // A bare name such as "a.txt" lies in the current folder.
  if (separator == std::string::npos) return ".";
  // "C:\" keeps its backslash: "C:" alone is the drive's current folder.
  return separator == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, separator);
}

void CreateFolder(const std::string& folder) {
  // Makes only the last folder of the path; its parent must exist.
  if (CreateDirectoryW(Widen(folder).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return;
  throw Error("Cannot make the folder \"" + folder + "\": " + SystemErrorText(GetLastError()));
}

bool CreateNewFile(const std::string& path, std::string_view bytes) {
  const std::wstring widePath = Widen(path);
  OwnedFile file(CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    // CREATE_NEW checks and creates in one step, so of two writers of the same path just one gets
    // true.
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
    throw Error("Cannot write \"" + path + "\": " + SystemErrorText(error));
  }
  if (!WriteAll(file.Get(), bytes) || !file.Close()) {
    // Saved first, as the calls below may change it. The file is closed before the delete because
    // it was opened without delete sharing.
    const DWORD error = GetLastError();
    file.Close();
    DeleteFileW(widePath.c_str());
    throw Error("Cannot write \"" + path + "\": " + SystemErrorText(error));
  }
  return true;
}

std::vector<FolderFile> ListFolderFiles(const std::string& folder) {
  std::vector<FolderFile> files;
  WIN32_FIND_DATAW found{};
  const OwnedSearch search(FindFirstFileW(Widen(PathInFolder(folder, "*")).c_str(), &found));
  if (search.Get() == INVALID_HANDLE_VALUE) return files;
  do {
    // In a do-while loop, continue goes on to the condition, so the search still advances past a
    // folder.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    files.push_back({Narrow(found.cFileName), TimeOf(found.ftLastWriteTime)});
  } while (FindNextFileW(search.Get(), &found));
  return files;
}

bool RemoveFile(const std::string& path) noexcept {
  // Widen may throw, which must not leave a noexcept function; it counts as not removed.
  try {
    return DeleteFileW(Widen(path).c_str()) != 0;
  } catch (...) {
    return false;
  }
}

}  // namespace linkhaul::host
