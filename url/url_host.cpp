#include "url/url_host.h"

#include "base/ascii.h"
#include "url/percent_encode.h"
#include "url/url_ip_address.h"
#include "url/idna.h"

namespace linkhaul::url_internal {
namespace {

constexpr std::string_view kForbiddenHostCodePoints{"\0\t\n\r #/:<>?@[\\]^|", 17};

bool IsForbiddenHostCodePoint(char c) { return kForbiddenHostCodePoints.find(c) != std::string_view::npos; }

bool IsForbiddenDomainCodePoint(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return IsForbiddenHostCodePoint(c) || byte <= 0x1F || c == '%' || byte == 0x7F;
}

bool StartsWithAceMarker(std::string_view label) {
  return label.size() >= 4 && AsciiLower(label[0]) == 'x' && AsciiLower(label[1]) == 'n' && label[2] == '-' &&
         label[3] == '-';
}

// ASCII, and not "xn--" followed by the Punycode of a Unicode label: UTS #46
// merely lower-cases such a label, so it never goes to the system.
bool IsPlainAscii(std::string_view label) {
  for (const char c : label) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return !StartsWithAceMarker(label);
}

// The length of the label separator at text[i], or 0: "." and the full
// stops of CJK text (U+3002, U+FF0E, U+FF61), which UTS #46 maps to ".".
std::size_t SeparatorAt(std::string_view text, std::size_t i) {
  if (text[i] == '.') return 1;
  const std::string_view rest = text.substr(i, 3);
  return rest == "\xE3\x80\x82" || rest == "\xEF\xBC\x8E" || rest == "\xEF\xBD\xA1" ? 3 : 0;
}

// Letters, digits, hyphens and dots, and no label in Punycode: what most
// hosts are, and what the conversion below merely lower-cases.
bool IsCommonDomain(std::string_view domain) {
  if (domain.empty()) return false;
  for (std::size_t i = 0; i < domain.size(); ++i) {
    const char c = domain[i];
    if (!IsAsciiAlphanumeric(c) && c != '-' && c != '.') return false;
    if ((i == 0 || domain[i - 1] == '.') && StartsWithAceMarker(domain.substr(i))) return false;
  }
  return true;
}

// Label by label: the system converts only the labels that need it. For
// addresses UTS #46 leaves hyphens and lengths unchecked, which the systems'
// conversions check for whole domains; an ASCII label that breaks their
// rules ("-x", "ab--c", 64 letters) is kept as it is. (The price: the bidi
// rule holds for each Unicode label, not for the ASCII labels beside it.)
std::optional<std::string> DomainToAsciiForUrl(std::string_view domain) {
  if (IsCommonDomain(domain)) return AsciiLowerCopy(domain);
  std::string ascii;
  ascii.reserve(domain.size());
  std::size_t labelStart = 0;
  for (std::size_t i = 0; i <= domain.size(); ++i) {
    const std::size_t separator = i < domain.size() ? SeparatorAt(domain, i) : 1;
    if (separator == 0) continue;
    const std::string_view label = domain.substr(labelStart, i - labelStart);
    if (IsPlainAscii(label)) {
      for (const char c : label) ascii.push_back(AsciiLower(c));
    } else {
      const std::optional<std::string> converted = DomainToAscii(label, false);
      if (!converted) return std::nullopt;
      ascii += *converted;
    }
    if (i < domain.size()) ascii.push_back('.');
    i += separator - 1;
    labelStart = i + 1;
  }
  if (ascii.empty()) return std::nullopt;
  for (const char c : ascii) {
    if (IsForbiddenDomainCodePoint(c)) return std::nullopt;
  }
  return ascii;
}

std::optional<std::string> ParseOpaqueHost(std::string_view input) {
  for (const char c : input) {
    if (IsForbiddenHostCodePoint(c)) return std::nullopt;
  }
  std::string host;
  AppendPercentEncoded(host, input, EncodeSet::C0Control);
  return host;
}

}  // namespace

std::optional<std::string> ParseHost(std::string_view input, bool isOpaque) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']') return std::nullopt;
    const std::optional<Ipv6Address> address = ParseIpv6(input.substr(1, input.size() - 2));
    if (!address) return std::nullopt;
    return "[" + SerializeIpv6(*address) + "]";
  }
  if (isOpaque) return ParseOpaqueHost(input);
  // Most hosts have nothing to decode, and are read as they stand.
  const bool encoded = input.find('%') != std::string_view::npos;
  const std::optional<std::string> domain =
      encoded ? DomainToAsciiForUrl(PercentDecode(input)) : DomainToAsciiForUrl(input);
  if (!domain) return std::nullopt;
  if (!EndsInANumber(*domain)) return domain;
  const std::optional<std::uint32_t> address = ParseIpv4(*domain);
  if (!address) return std::nullopt;
  return SerializeIpv4(*address);
}

}  // namespace linkhaul::url_internal
