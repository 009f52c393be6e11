#pragma once
// String arrays made by splitting text at a delimiter, and the program's own
// rule for counting them (every caller decides on CountItems' answer).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

using Items = std::vector<std::string>;

// Every piece between delimiters, empty pieces included, no trimming.
// The empty text gives no pieces at all (the "empty" array).
Items SplitItems(std::string_view text, char delimiter);

// -1 for no element, 0 for a single empty element, otherwise the size.
std::ptrdiff_t CountItems(const Items& items);

}  // namespace linkhaul
