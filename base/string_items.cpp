/*
 * Splits text into owned strings and counts them by a rule that tells no items from one empty
 * item.
 */
#include "base/string_items.h"


namespace linkhaul {

Items SplitItems(std::string_view text, char delimiter) {
  Items items;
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
  // SplitItems never gives a lone empty item, so 0 comes only from a list built otherwise.
  if (items.size() == 1) return items[0].empty() ? 0 : 1;
  return static_cast<std::ptrdiff_t>(items.size());
}

}  // namespace linkhaul
