#include "platform/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string_view>

#include "base/ascii.h"

namespace linkhaul {
namespace {

// Windows wildcard rules: "*" matches any run, "?" exactly one character,
// letters match whatever their case, and a "." followed by "*" also matches
// the end of the name, so "*.*" takes names without a dot and "a.*" takes
// "a" itself.
bool WildcardMatch(std::string_view mask, std::string_view name) {
  // matches[i * (n + 1) + j]: mask from i matches name from j. Filled from
  // the ends backwards so runs of "*" cost m * n, never more.
  const std::size_t m = mask.size(), n = name.size();
  std::vector<char> matches((m + 1) * (n + 1), 0);
  const auto at = [n](std::size_t i, std::size_t j) { return i * (n + 1) + j; };
  matches[at(m, n)] = 1;
  for (std::size_t i = m; i-- > 0;) {
    for (std::size_t j = n + 1; j-- > 0;) {
      const char c = mask[i];
      bool match = false;
      if (c == '*') {
        match = matches[at(i + 1, j)] || (j < n && matches[at(i, j + 1)]);
      } else if (j == n) {
        match = c == '.' && i + 1 < m && mask[i + 1] == '*' && matches[at(i + 1, j)];
      } else if (c == '?' || AsciiLower(c) == AsciiLower(name[j])) {
        match = matches[at(i + 1, j + 1)];
      }
      matches[at(i, j)] = match;
    }
  }
  return matches[at(0, 0)];
}

// Windows drops trailing dots and spaces from the last path component, so
// "pic.gif." and "*." search for "pic.gif" and "*".
std::string_view DropTrailingDotsAndSpaces(std::string_view mask) {
  const std::size_t last = mask.find_last_not_of(". ");
  return last == std::string_view::npos ? mask : mask.substr(0, last + 1);
}

bool IsFolder(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat info {};
  const std::string path = folder + "/" + entry.d_name;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::vector<DirectoryEntry> SearchDirectory(const std::string& pattern) {
  std::vector<DirectoryEntry> entries;
  const std::size_t slash = pattern.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : pattern.substr(0, slash);
  const std::string_view mask =
      DropTrailingDotsAndSpaces(std::string_view(pattern).substr(slash == std::string::npos ? 0 : slash + 1));
  if (mask.empty()) return entries;

  const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return entries;
  while (const dirent* entry = readdir(dir.get())) {
    if (WildcardMatch(mask, entry->d_name)) entries.push_back({entry->d_name, IsFolder(folder, *entry)});
  }
  return entries;
}

}  // namespace linkhaul
