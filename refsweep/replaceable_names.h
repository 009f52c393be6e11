#pragma once
// The names to replace: the files that match the pattern.
#include <string>
#include <vector>

namespace linkhaul {

// The bare names of the entries that match pattern, in listing order,
// without folders and without names whose first or second character is "."
// (so ".", "..", ".htaccess" and "a.gif" are left out, "ab.gif" is kept).
std::vector<std::string> ListReplaceableNames(const std::string& pattern);

}  // namespace linkhaul
