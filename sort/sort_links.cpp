#include "sort/sort_links.h"

#include <utility>

#include "platform/text_compare.h"
#include "sort/shell_sort.h"

namespace linkhaul {
namespace {

// A link's sort key with its number in the list before the sort.
struct KeyedPair {
  std::string key;
  std::size_t pair;
};

// The text after the last "/", or the whole URL when that "/" is missing or first.
std::string_view NameOf(std::string_view url) {
  const std::size_t slash = url.rfind('/');
  return (slash == std::string_view::npos || slash == 0) ? url : url.substr(slash + 1);
}

// The text after the last "." of the name, or the whole name without one.
std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::string KeyOf(std::string_view url, std::string_view text, bool byExtension) {
  const std::string_view name = NameOf(url);
  std::string key;
  if (byExtension) key.append(ExtensionOf(name)).append(1, '|');
  key.append(name).append(1, '|').append(url).append(1, '|').append(text);
  return key;
}

}  // namespace

bool CompareForSort(std::string_view a, std::string_view b, bool descending) {
  return (CompareTextNoCase(a, b) > 0) != descending;
}

SortOrder ChosenSortOrder(bool byExtension, bool ascending, bool descending) {
  const SortDirection direction =
      descending ? SortDirection::Descending : (ascending ? SortDirection::Ascending : SortDirection::None);
  return {byExtension ? SortKey::Extension : SortKey::Name, direction};
}

// The links come back by number rather than by splitting the keys at "|",
// so URLs and texts that hold "|" themselves stay whole.
std::vector<std::size_t> SortedOrder(const LinkList& list, SortOrder order) {
  std::vector<std::size_t> sorted;
  sorted.reserve(list.LinkCount());
  if (order.Direction == SortDirection::None) {
    for (std::size_t k = 1; k <= list.LinkCount(); ++k) sorted.push_back(k);
    return sorted;
  }
  const bool byExtension = order.Key == SortKey::Extension;
  const bool descending = order.Direction == SortDirection::Descending;
  std::vector<KeyedPair> keys;
  keys.reserve(list.LinkCount());
  for (std::size_t k = 1; k <= list.LinkCount(); ++k)
    keys.push_back({KeyOf(list.Url(k), list.Text(k), byExtension), k});
  ShellSortBy(keys, descending, [](const KeyedPair& item) -> const std::string& { return item.key; });
  for (const KeyedPair& keyed : keys) sorted.push_back(keyed.pair);
  return sorted;
}

void SortLinks(LinkList& list, SortOrder order) {
  if (order.Direction == SortDirection::None) return;
  list.Reorder(SortedOrder(list, order));
}

}  // namespace linkhaul
