#pragma once
// Turning a cached page into the list of its links, in page order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "links/link_filter.h"
#include "links/link_list.h"

namespace linkhaul {

constexpr std::size_t kExtractChunkSize = 16384;

// Reads the page file at pagePath and fills list with the links that pass
// the filter, made absolute against the page address (or the page's base
// tag) as browsers do; links that are no valid address are left out. A
// missing page file leaves list as it was.
void ExtractLinks(std::string_view pageUrl, const std::string& pagePath, const LinkFilter& filter,
                  LinkList& list, std::size_t chunkSize = kExtractChunkSize);

// Every link of the page that ExtractLinks hands over without a filter, and
// for link k, Hrefs[k - 1]: its address as the filter looks at it (as
// written, references decoded, tidied as the URL parser tidies it).
struct PageLinks {
  LinkList Links;
  std::vector<std::string> Hrefs;
};

// Reads the page once for a list that is filtered later (the options
// window): ExtractLinks with an empty filter, keeping what the filter needs.
// A missing page file gives no links.
PageLinks ReadPageLinks(std::string_view pageUrl, const std::string& pagePath,
                        std::size_t chunkSize = kExtractChunkSize);

}  // namespace linkhaul
