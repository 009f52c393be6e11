#include "links/url_parts.h"

#include <cstddef>

namespace linkhaul {
namespace {

// Text searches with 1-based positions, 0 for "not found": the component
// bounds below are worked out in that form.
class PositionedText {
 public:
  explicit PositionedText(std::string_view text) : text_(text) {}

  std::size_t Length() const { return text_.size(); }

  std::size_t First(std::string_view needle, std::size_t from = 1) const {
    return ToPosition(text_.find(needle, from - 1));
  }
  std::size_t Last(char c) const { return ToPosition(text_.rfind(c)); }

  // Characters i to j; empty when that range has no characters, which also
  // covers bounds that came out in the wrong order.
  std::string Range(std::size_t i, std::size_t j) const {
    if (j < i) return {};
    return std::string(text_.substr(i - 1, j - i + 1));
  }

 private:
  static std::size_t ToPosition(std::size_t index) {
    return index == std::string_view::npos ? 0 : index + 1;
  }
  std::string_view text_;
};

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A letter, then letters, digits, "+", "-" or "."; at least two characters,
// so a drive letter ("C:") is no scheme.
bool IsScheme(std::string_view text) {
  if (text.size() < 2 || !IsAsciiLetter(text[0])) return false;
  for (const char c : text) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

bool HasScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  return colon != std::string_view::npos && IsScheme(url.substr(0, colon));
}

bool operator==(const UrlParts& a, const UrlParts& b) {
  return a.Scheme == b.Scheme && a.NetLoc == b.NetLoc && a.Path == b.Path && a.Params == b.Params &&
         a.Query == b.Query && a.Fragment == b.Fragment;
}

UrlParts ParseUrl(std::string_view url) {
  UrlParts parts;
  const PositionedText text(url);
  const std::size_t length = text.Length();
  if (length == 0) return parts;

  // Fragment: after the last "#".
  std::size_t h = text.Last('#');
  const bool hasFragment = h > 0;
  if (hasFragment) {
    parts.Fragment = text.Range(h + 1, length);
  } else {
    h = length;
  }

  if (HasScheme(url)) parts.Scheme = std::string(url.substr(0, url.find(':')));

  // Network location: after the first "//", up to the next "/".
  const std::size_t s = text.First("//");
  std::size_t p = 0;
  bool hasPathSlash = false;
  if (s > 0) {
    p = text.First("/", s + 2);
    if (p > 0) {
      parts.NetLoc = text.Range(s + 2, p - 1);
      hasPathSlash = true;
    } else {
      parts.NetLoc = text.Range(s + 2, length);
      p = length;
    }
  }

  // Query: after the first "?", up to the fragment.
  std::size_t q = text.First("?");
  const bool hasQuery = q > 0;
  if (hasQuery) {
    parts.Query = text.Range(q + 1, hasFragment ? h - 1 : length);
  } else {
    q = h;
  }

  // Parameters: after the first ";", unless that ";" lies in the query.
  std::size_t m = text.First(";");
  if (hasQuery && q < m) m = 0;
  const bool hasParams = m > 0;
  if (hasParams) {
    parts.Params = text.Range(m + 1, hasQuery ? q - 1 : (hasFragment ? h - 1 : length));
  } else {
    m = q;
  }

  if (hasPathSlash || s == 0) {
    const bool hasTail = hasParams || hasQuery || hasFragment;
    parts.Path = text.Range(p + 1, hasTail ? m - 1 : length);
    if (!parts.Path.empty() && parts.Path.back() == '/') parts.Path.pop_back();
  }
  return parts;
}

}  // namespace linkhaul
