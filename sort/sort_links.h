#pragma once
// Ordering the link list by file name or by extension.
#include <string>
#include <string_view>
#include <vector>

#include "links/link_list.h"

namespace linkhaul {

// Reorders whole pairs of list; position 0 is left alone. Descending wins
// when both directions are set; with neither the order stays.
void SortLinks(LinkList& list, bool byExtension, bool ascending, bool descending);

// True when a must move behind b: (a sorts after b) exclusive-or descending.
bool CompareForSort(std::string_view a, std::string_view b, bool descending);

// Shell sort over the whole vector with the gaps 1, 4, 13, 40, ...
void ShellSortStrings(std::vector<std::string>& items, bool descending);

}  // namespace linkhaul
