#include "app/manager_names.h"

#include <algorithm>

namespace linkhaul {

std::string_view PreselectedManager(std::string_view dlManager) {
  const auto found = std::find(kManagerNames.begin(), kManagerNames.end(), dlManager);
  return found != kManagerNames.end() ? *found : kManagerListEntries.front();
}

bool IsManagerListEntry(std::string_view name) {
  return std::find(kManagerListEntries.begin(), kManagerListEntries.end(), name) != kManagerListEntries.end();
}

}  // namespace linkhaul
