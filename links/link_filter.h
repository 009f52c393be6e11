#pragma once
// The tests a link's address must pass to be kept: the user's search filter
// and the extension ignore list. Both look at the address as read from the
// page, before it is made absolute.
#include <string>
#include <string_view>

#include "base/string_items.h"

namespace linkhaul {

// What a run lets through: the search filter (";" separates alternatives,
// otherwise " " separates required terms) and the extensions to ignore
// (lower-cased, compared exactly).
struct LinkFilter {
  std::string SearchFilter;
  Items IgnoreItems;
};

// A search filter split into terms: ";" separates alternatives (any one
// must occur); without ";" the text is split at " " into terms that must all
// occur, and Alternatives is empty. An empty term occurs in every address.
struct SearchTerms {
  Items Alternatives;
  Items Required;
};

SearchTerms ParseSearchTerms(std::string_view searchFilter);

// Letter case is ignored; an empty address passes.
bool PassesSearch(const SearchTerms& terms, std::string_view href);

// Everything after the last "." of the last path segment, letter case kept:
// "f.php?id=1" gives "php?id=1", "dl.cgi?f=a.zip" gives "zip".
std::string GetFileExtension(std::string_view path);

namespace link_filter_internal {

bool HasListedExtension(std::string_view href, const Items& ignoreItems);

}  // namespace link_filter_internal

// The address has an extension and, lower-cased, it is one of ignoreItems.
// Every link is asked, mostly with nothing to ignore: that is told in line.
inline bool HasIgnoredExtension(std::string_view href, const Items& ignoreItems) {
  return !ignoreItems.empty() && link_filter_internal::HasListedExtension(href, ignoreItems);
}

// The same for an extension found already, in any letter case (a list
// filtered many times over finds each link's extension once).
bool IsIgnoredExtension(std::string_view extension, const Items& ignoreItems);

}  // namespace linkhaul
