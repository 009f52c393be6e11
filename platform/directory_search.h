#pragma once
// Directory search by wildcard pattern: the folder comes from the pattern,
// "*" (any run of characters) and "?" (one character) apply to the last path
// component, and letter case is ignored as Windows file systems ignore it.
#include <string>
#include <vector>

namespace linkhaul {

struct DirectoryEntry {
  std::string name;  // the bare name, without the folder
  bool isFolder = false;
};

// The entries that match pattern, in the order the system lists them. A
// pattern that matches nothing, or whose folder does not exist or cannot be
// read, gives an empty list: there is simply nothing to report.
std::vector<DirectoryEntry> SearchDirectory(const std::string& pattern);

}  // namespace linkhaul
