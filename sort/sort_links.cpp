#include "sort/sort_links.h"

#include <utility>

#include "platform/text_compare.h"
#include "sort/shell_sort.h"

namespace linkhaul {
namespace {

// A pair's sort key with the pair's place in the list before the sort.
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

void ShellSortStrings(std::vector<std::string>& items, bool descending) {
  ShellSortBy(items, descending, [](const std::string& item) -> const std::string& { return item; });
}

// The pairs come back by index rather than by splitting the keys at "|", so
// URLs and texts that hold "|" themselves stay whole.
void SortLinks(LinkList& list, bool byExtension, bool ascending, bool descending) {
  if (!ascending && !descending) return;
  std::vector<std::string>& entries = list.Entries();
  const std::size_t pairs = list.LinkCount();
  std::vector<KeyedPair> keys;
  keys.reserve(pairs);
  for (std::size_t k = 0; k < pairs; ++k) {
    keys.push_back({KeyOf(entries[2 * k + 1], entries[2 * k + 2], byExtension), k});
  }
  ShellSortBy(keys, descending, [](const KeyedPair& item) -> const std::string& { return item.key; });

  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  sorted.push_back(std::move(entries[0]));
  for (const KeyedPair& keyed : keys) {
    sorted.push_back(std::move(entries[2 * keyed.pair + 1]));
    sorted.push_back(std::move(entries[2 * keyed.pair + 2]));
  }
  // An odd entry past the last pair belongs to no link; it stays at the end.
  for (std::size_t i = 2 * pairs + 1; i < entries.size(); ++i) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
}

}  // namespace linkhaul
