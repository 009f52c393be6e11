/*
 * Writes integers as comma-separated text and reads them back, refusing the whole text if one item
 * is bad.
 */
#include "app/layout_numbers.h"

#include <charconv>

#include "base/ascii.h"
#include "base/string_items.h"

namespace linkhaul {

std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) {
    if (!text.empty()) text += ',';
    text += std::to_string(number);
  }
  return text;
}

std::optional<std::vector<int>> SplitNumbers(std::string_view text, std::size_t count) {
  const Items items = SplitItems(text, ',');
  if (items.size() != count) return std::nullopt;
  std::vector<int> numbers;
  for (const std::string& item : items) {
    const std::string_view digits = TrimSpaces(item);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The conversion stops at the first character that is no digit, so "12px" ends early and is
    // refused. A number too large for int sets the error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace linkhaul
