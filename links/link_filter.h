#pragma once
// The tests a link's address must pass to be kept: the user's search filter
// and the extension ignore list. Both look at the address as read from the
// page, before it is made absolute.
#include <cstddef>
#include <string>
#include <string_view>

#include "base/string_items.h"

namespace linkhaul {

// A search filter split into terms: ";" separates alternatives (any one
// must occur); without ";" the text is split at " " into terms that must all
// occur. Counts follow CountItems; an empty term occurs in every address.
struct SearchTerms {
  Items Alternatives;
  std::ptrdiff_t AlternativeCount = 0;
  Items Required;
  std::ptrdiff_t RequiredCount = -1;
};

SearchTerms ParseSearchTerms(std::string_view searchFilter);

// Letter case is ignored; an empty address passes.
bool PassesSearch(const SearchTerms& terms, std::string_view href);

// Everything after the last "." of the last path segment, letter case kept:
// "f.php?id=1" gives "php?id=1", "dl.cgi?f=a.zip" gives "zip".
std::string GetFileExtension(std::string_view path);

// The address's extension, lower-cased, is one of the first ignoreCount
// entries of ignoreItems.
bool HasIgnoredExtension(std::string_view href, const Items& ignoreItems, std::ptrdiff_t ignoreCount);

// The same for an extension found already, in any letter case (a list
// filtered many times over finds each link's extension once).
bool IsIgnoredExtension(std::string_view extension, const Items& ignoreItems, std::ptrdiff_t ignoreCount);

}  // namespace linkhaul
