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
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || path.find_first_of("\\/", dot) != std::string_view::npos) return {};
  return path.substr(dot + 1);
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
  SearchTerms terms;
  terms.Alternatives = SplitItems(searchFilter, ';');
  terms.AlternativeCount = CountItems(terms.Alternatives);
  if (terms.AlternativeCount > 1) {
    for (std::string& term : terms.Alternatives) term = std::string(TrimSpaces(term));
  } else {
    terms.AlternativeCount = 0;
    terms.Required = SplitItems(searchFilter, ' ');
  }
  terms.RequiredCount = CountItems(terms.Required);
  return terms;
}

bool PassesSearch(const SearchTerms& terms, std::string_view href) {
  if (href.empty()) return true;
  if (terms.AlternativeCount > 0) {
    return std::any_of(terms.Alternatives.begin(), terms.Alternatives.end(),
                       [&](const std::string& term) { return Occurs(term, href); });
  }
  if (terms.RequiredCount > 0) {
    return std::all_of(terms.Required.begin(), terms.Required.end(),
                       [&](const std::string& term) { return Occurs(term, href); });
  }
  return true;
}

bool HasIgnoredExtension(std::string_view href, const Items& ignoreItems, std::ptrdiff_t ignoreCount) {
  if (ignoreCount <= 0) return false;
  return IsIgnoredExtension(ExtensionOf(href), ignoreItems, ignoreCount);
}

bool IsIgnoredExtension(std::string_view extension, const Items& ignoreItems, std::ptrdiff_t ignoreCount) {
  if (ignoreCount <= 0 || extension.empty()) return false;
  const std::ptrdiff_t counted = std::min<std::ptrdiff_t>(ignoreCount, static_cast<std::ptrdiff_t>(ignoreItems.size()));
  return std::any_of(ignoreItems.begin(), ignoreItems.begin() + counted,
                     [&](const std::string& entry) { return LowerEquals(extension, entry); });
}

}  // namespace linkhaul
