#include "links/link_filter.h"

#include <algorithm>

#include "base/ascii.h"

namespace linkhaul {
namespace {

bool Occurs(std::string_view term, std::string_view href) {
  return FindNoCase(href, term) != std::string_view::npos;
}

// The part of path after its last "." when no "/" or backslash follows that dot.
std::string_view ExtensionOf(std::string_view path) {
  // From the end: a slash met before any dot means there is none after it.
  for (std::size_t i = path.size(); i-- > 0;) {
    const char c = path[i];
    if (c == '.') return path.substr(i + 1);
    if (c == '/' || c == '\\') return {};
  }
  return {};
}

// extension, lower-cased, equals entry.
bool LowerEquals(std::string_view extension, std::string_view entry) {
  return extension.size() == entry.size() &&
         std::equal(extension.begin(), extension.end(), entry.begin(),
                    [](char fromAddress, char fromEntry) { return AsciiLower(fromAddress) == fromEntry; });
}

}  // namespace

std::string GetFileExtension(std::string_view path) { return std::string(ExtensionOf(path)); }

SearchTerms ParseSearchTerms(std::string_view searchFilter) {
  // Asked for every page read, mostly without a filter.
  if (searchFilter.empty()) return {};
  SearchTerms terms;
  terms.Alternatives = SplitItems(searchFilter, ';');
  if (CountItems(terms.Alternatives) > 1) {
    for (std::string& term : terms.Alternatives) term = std::string(TrimSpaces(term));
  } else {
    terms.Alternatives.clear();
    terms.Required = SplitItems(searchFilter, ' ');
  }
  return terms;
}

bool PassesSearch(const SearchTerms& terms, std::string_view href) {
  if (href.empty()) return true;
  if (!terms.Alternatives.empty()) {
    return std::any_of(terms.Alternatives.begin(), terms.Alternatives.end(),
                       [&](const std::string& term) { return Occurs(term, href); });
  }
  // No term, or one empty term: every address passes.
  return std::all_of(terms.Required.begin(), terms.Required.end(),
                     [&](const std::string& term) { return Occurs(term, href); });
}

namespace link_filter_internal {

bool HasListedExtension(std::string_view href, const Items& ignoreItems) {
  return IsIgnoredExtension(ExtensionOf(href), ignoreItems);
}

}  // namespace link_filter_internal

bool IsIgnoredExtension(std::string_view extension, const Items& ignoreItems) {
  // An empty entry (";;" in the list) never matches: no extension is empty here.
  if (extension.empty()) return false;
  return std::any_of(ignoreItems.begin(), ignoreItems.end(),
                     [&](const std::string& entry) { return LowerEquals(extension, entry); });
}

}  // namespace linkhaul
