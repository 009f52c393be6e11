/*
 * Lists the names that match a wildcard pattern, each marked as folder or not; a search that fails
 * or finds nothing gives an empty list.
 */
#include "platform/directory_search.h"

#include <windows.h>

#include "platform/win32/owned_handle.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

DirectoryEntry ToEntry(const WIN32_FIND_DATAW& data) {
  return {Narrow(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

}  // namespace

std::vector<DirectoryEntry> SearchDirectory(const std::string& pattern) {
  std::vector<DirectoryEntry> entries;
  WIN32_FIND_DATAW data{};
  const OwnedSearch search(FindFirstFileW(Widen(pattern).c_str(), &data));
  if (!search.Valid()) return entries;
  // FindFirstFileW has already filled data, so it is stored before the next is fetched.
  do {
    entries.push_back(ToEntry(data));
  } while (FindNextFileW(search.Get(), &data));
  return entries;
}

}  // namespace linkhaul
