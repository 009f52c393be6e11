#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/ascii.h"
#include "settings/settings.h"

namespace linkhaul {
namespace {

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsAsciiDigit(text[pos])) ++pos;
  return pos;
}

// True for an optional sign, digits with an optional "." part (one digit at
// least) and an optional exponent; nothing else.
bool IsNumberText(std::string_view text) {
  std::size_t pos = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  const std::size_t whole = SkipDigits(text, pos);
  std::size_t end = whole;
  std::size_t digits = whole - pos;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fraction = SkipDigits(text, end + 1);
    digits += fraction - end - 1;
    end = fraction;
  }
  if (digits == 0) return false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    end = SkipDigits(text, exponent);
    if (end == exponent) return false;
  }
  return end == text.size();
}

// The number that text spells, "." as the decimal point; none when the text
// is no number or the number is beyond a double.
std::optional<double> NumberOf(std::string_view text) {
  if (!IsNumberText(text)) return std::nullopt;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

// Rounded to the nearest whole number, a half to the even one; 0 when the
// result leaves the 32-bit range.
std::int32_t WholeNumberOf(double value) {
  const double rounded = std::nearbyint(value);
  if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return 0;
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

SettingEntry ParseSettingLine(std::string_view line) {
  SettingEntry entry;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    entry.Name = std::string(line);
    return entry;
  }
  entry.Name = std::string(TrimSpaces(line.substr(0, equals)));
  const std::string_view rest = line.substr(equals + 1);
  if (rest.empty()) return entry;
  const std::string_view value = TrimSpaces(rest);
  entry.BoolValue = value == "TRUE" || value == "True";
  if (const std::optional<double> number = NumberOf(value)) {
    entry.DblValue = *number;
    entry.LongValue = WholeNumberOf(*number);
  }
  entry.StrValue = std::string(value);
  return entry;
}

}  // namespace linkhaul
