/*
 * Searches for the entries that match a pattern and keeps the names of files that pass a check on
 * their first two characters.
 */
#include "refsweep/replaceable_names.h"

#include "platform/directory_search.h"

namespace linkhaul {
namespace {

bool IsReplaceable(const DirectoryEntry& entry) {
  const std::string& name = entry.name;
  if (entry.isFolder || name.empty()) return false;
  // The size test lets a one-character name such as "a" through.
  return name[0] != '.' && (name.size() < 2 || name[1] != '.');
}

}  // namespace

std::vector<std::string> ListReplaceableNames(const std::string& pattern) {
  std::vector<std::string> names;
  for (DirectoryEntry& entry : SearchDirectory(pattern)) {
    if (IsReplaceable(entry)) names.push_back(std::move(entry.name));
  }
  return names;
}

}  // namespace linkhaul
