/*
 * Finds names in the two constant manager tables and strips the installed mark from an entry's
 * text.
 */
#include "app/manager_names.h"

#include <algorithm>

namespace linkhaul {

std::string_view PreselectedManager(std::string_view dlManager) {
  const auto found = std::find(kManagerNames.begin(), kManagerNames.end(), dlManager);
  // Returns a view into the constant table, so it stays valid after the caller's string is gone.
  return found != kManagerNames.end() ? *found : kManagerListEntries.front();
}

std::string_view ManagerOfEntry(std::string_view entry) {
  const bool marked = entry.size() >= kInstalledMark.size() &&
                      entry.substr(entry.size() - kInstalledMark.size()) == kInstalledMark;
  // This view points into entry, whose text must outlive it.
  return marked ? entry.substr(0, entry.size() - kInstalledMark.size()) : entry;
}

bool IsManagerListEntry(std::string_view name) {
  return std::find(kManagerListEntries.begin(), kManagerListEntries.end(), name) != kManagerListEntries.end();
}

}  // namespace linkhaul
