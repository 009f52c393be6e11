#pragma once
// The Shell sort behind SortLinks, over any item that yields a key,
// so that the link sort can carry each key's pair index along.
#include <cstddef>
#include <utility>
#include <vector>

#include "sort/sort_links.h"

namespace linkhaul {

// Gaps 1, 4, 13, 40, ...; an item moves left while CompareForSort says it
// must move behind its neighbour, so items with equal keys pass each other in
// a descending sort and stay put in an ascending one.
template <typename Item, typename KeyOf>
void ShellSortBy(std::vector<Item>& items, bool descending, KeyOf keyOf) {
  const std::size_t n = items.size();
  if (n < 2) return;
  std::size_t h = 0;
  while (h <= n) h = 3 * h + 1;
  do {
    h /= 3;
    for (std::size_t i = h; i < n; ++i) {
      Item t = std::move(items[i]);
      std::size_t j = i;
      while (CompareForSort(keyOf(items[j - h]), keyOf(t), descending)) {
        items[j] = std::move(items[j - h]);
        j -= h;
        if (j < h) break;
      }
      items[j] = std::move(t);
    }
  } while (h > 1);
}

}  // namespace linkhaul
