/*
 * Splits text into items at a delimiter, and counts, reverses and joins such lists. Reversing and
 * joining go by CountItems, to which a lone empty item counts as nothing.
 */
#include "text/string_items.h"

#include <algorithm>

namespace linkhaul {

Items SplitItems(std::string_view text, char delimiter) {
  Items items;
  // Empty text gives no items, while "a,,b," split at "," gives "a", "", "b" and "".
  if (text.empty()) return items;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(delimiter, from);
    if (at == std::string_view::npos) {
      items.emplace_back(text.substr(from));
      return items;
    }
    items.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
}

std::ptrdiff_t CountItems(const Items& items) {
  if (items.empty()) return -1;
  if (items.size() == 1) return items[0].empty() ? 0 : 1;
  return static_cast<std::ptrdiff_t>(items.size());
}

Items ReverseItems(const Items& items) {
  const std::ptrdiff_t n = CountItems(items);
  if (n > 1) return Items(items.rbegin(), items.rend());
  // A count of -1 or 0 gives one empty item.
  return Items{n == 1 ? items[0] : std::string()};
}

Items JoinItems(const Items& first, const Items& second) {
  // -1 is raised to 0 before the cast, which would wrap it to a huge size. A lone empty item is
  // dropped: {""} and {"x"} join to {"x"}.
  const std::size_t a = static_cast<std::size_t>(std::max<std::ptrdiff_t>(CountItems(first), 0));
  const std::size_t b = static_cast<std::size_t>(std::max<std::ptrdiff_t>(CountItems(second), 0));
  if (a + b == 0) return Items{std::string()};
  Items joined;
  joined.reserve(a + b);
  joined.insert(joined.end(), first.begin(), first.begin() + static_cast<std::ptrdiff_t>(a));
  joined.insert(joined.end(), second.begin(), second.begin() + static_cast<std::ptrdiff_t>(b));
  return joined;
}

}  // namespace linkhaul
