#include "platform/directory_search.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

// Owns a search handle from FindFirstFileW.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  ~FindHandle() {
    if (Valid()) FindClose(handle_);
  }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

DirectoryEntry ToEntry(const WIN32_FIND_DATAW& data) {
  return {Narrow(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

}  // namespace

std::vector<DirectoryEntry> SearchDirectory(const std::string& pattern) {
  std::vector<DirectoryEntry> entries;
  WIN32_FIND_DATAW data{};
  const FindHandle search(FindFirstFileW(Widen(pattern).c_str(), &data));
  if (!search.Valid()) return entries;
  do {
    entries.push_back(ToEntry(data));
  } while (FindNextFileW(search.Get(), &data));
  return entries;
}

}  // namespace linkhaul
