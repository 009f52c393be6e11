#include <vector>

#include "base/ascii.h"
#include "url/url_ip_address.h"

namespace linkhaul::url_internal {
namespace {

// Large enough to tell every out-of-range number apart from a valid one.
constexpr std::uint64_t kTooLarge = std::uint64_t{1} << 40;

int DigitValue(char c, int radix) {
  const int value = HexDigitValue(c);
  return value < radix ? value : -1;
}

// One dotted part: decimal, octal after a leading "0", hexadecimal after
// "0x"; "0x" alone is zero. Values too large for any part stop growing.
std::optional<std::uint64_t> ParseNumber(std::string_view part) {
  if (part.empty()) return std::nullopt;
  int radix = 10;
  if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
    part.remove_prefix(2);
    radix = 16;
  } else if (part.size() >= 2 && part[0] == '0') {
    part.remove_prefix(1);
    radix = 8;
  }
  std::uint64_t value = 0;
  for (const char c : part) {
    const int digit = DigitValue(c, radix);
    if (digit < 0) return std::nullopt;
    value =
        value >= kTooLarge ? kTooLarge : value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::vector<std::string_view> SplitOnDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

}  // namespace

bool EndsInANumber(std::string_view host) {
  // One final "." ends the last label rather than beginning an empty one.
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);
  const std::string_view last = host.substr(host.rfind('.') + 1);
  if (last.empty()) return false;
  bool digits = true;
  for (const char c : last) digits = digits && IsAsciiDigit(c);
  return digits || ParseNumber(last).has_value();
}

std::optional<std::uint32_t> ParseIpv4(std::string_view host) {
  std::vector<std::string_view> parts = SplitOnDots(host);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (const std::string_view part : parts) {
    const std::optional<std::uint64_t> number = ParseNumber(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  // Every part but the last is one byte; the last fills the bytes left.
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  const std::uint64_t last = numbers.back();
  if (last >= (std::uint64_t{1} << (8 * (5 - numbers.size())))) return std::nullopt;
  std::uint64_t address = last;
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  return static_cast<std::uint32_t>(address);
}

std::string SerializeIpv4(std::uint32_t address) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift > 0) out.push_back('.');
  }
  return out;
}

}  // namespace linkhaul::url_internal
