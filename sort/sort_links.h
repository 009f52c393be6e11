#pragma once
// Ordering the link list by file name or by extension.
#include <string>
#include <string_view>
#include <vector>

#include "links/link_list.h"

namespace linkhaul {

enum class SortKey { Name, Extension };
enum class SortDirection { None, Ascending, Descending };

struct SortOrder {
  SortKey Key = SortKey::Name;
  SortDirection Direction = SortDirection::None;
};

// The order the options window's three choices ask for: descending wins
// when both directions are set; with neither the page's order stays.
SortOrder ChosenSortOrder(bool byExtension, bool ascending, bool descending);

// The link numbers of list (1 to LinkCount()) in the order SortLinks puts
// them; with no direction, the page's order.
std::vector<std::size_t> SortedOrder(const LinkList& list, SortOrder order);

// Reorders whole links of list; the referrer is left alone.
void SortLinks(LinkList& list, SortOrder order);

// True when a must move behind b: (a sorts after b) exclusive-or descending.
bool CompareForSort(std::string_view a, std::string_view b, bool descending);

}  // namespace linkhaul
