#pragma once
// Turning a cached page into the list of its links, in page order.
#include <cstddef>
#include <string>
#include <string_view>

#include "links/link_list.h"
#include "base/string_items.h"

namespace linkhaul {

// What a run lets through: the search filter (";" separates alternatives,
// otherwise " " separates required terms) and the extensions to ignore
// (lower-cased, compared exactly; IgnoreCount as CountItems gives it).
struct LinkFilter {
  std::string SearchFilter;
  Items IgnoreItems;
  std::ptrdiff_t IgnoreCount = -1;
};

constexpr std::size_t kExtractChunkSize = 16384;

// Reads the page file at pagePath and fills list with the links that pass
// the filter, made absolute against the page address (or the page's base
// tag) as browsers do; links that are no valid address are left out. A
// missing page file leaves list as it was.
void ExtractLinks(std::string_view pageUrl, const std::string& pagePath, const LinkFilter& filter,
                  LinkList& list, std::size_t chunkSize = kExtractChunkSize);

}  // namespace linkhaul
