#include "links/link_text.h"

#include <algorithm>
#include <cstddef>

#include "base/utf8.h"

namespace linkhaul {
namespace {

using link_text_internal::IsKeptAscii;

// ECMAScript's WhiteSpace and LineTerminator: what String.prototype.trim removes.
bool IsTrimmedSpace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// text from begin (where a kept character starts) with the trimmed
// characters at its end taken off, read forward: right whatever the bytes.
std::string_view TrimEndForward(std::string_view text, std::size_t begin) {
  std::size_t end = begin;  // just past the last character kept
  for (std::size_t at = begin; at < text.size();) {
    if (!IsTrimmedSpace(NextCodePoint(text, at))) end = at;
  }
  return text.substr(begin, end - begin);
}

// Whether the last character of text from begin may be a trimmed space
// beyond ASCII: one of them ends text only if its first byte stands among
// the last three, and each of them begins with one of these.
bool MayEndInWideSpace(std::string_view text, std::size_t begin) {
  for (std::size_t at = text.size() - std::min<std::size_t>(3, text.size() - begin); at < text.size(); ++at) {
    switch (static_cast<unsigned char>(text[at])) {
      case 0xC2: case 0xE1: case 0xE2: case 0xE3: case 0xEF:
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

namespace link_text_internal {

std::string_view TrimEnds(std::string_view text) {
  if (text.empty()) return {};
  std::size_t begin = 0;
  if (!IsKeptAscii(text.front())) {
    while (begin < text.size()) {
      std::size_t at = begin;
      if (!IsTrimmedSpace(NextCodePoint(text, at))) break;
      begin = at;
    }
    if (begin == text.size()) return {};
  }
  // Most texts end in a kept character, told without decoding it.
  const auto back = static_cast<unsigned char>(text.back());
  if (IsKeptAscii(text.back()) || (back >= 0x80 && !MayEndInWideSpace(text, begin))) return text.substr(begin);
  // What trimming takes at the end is a few characters: read backward, each
  // from its lead byte, while they are well formed.
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t lead = end - 1;
    while (lead > begin && end - lead < 4 && IsUtf8Continuation(text[lead])) --lead;
    std::size_t at = lead;
    const char32_t c = NextCodePoint(text, at);
    if (at != end) return TrimEndForward(text, begin);
    if (!IsTrimmedSpace(c)) break;
    end = lead;
  }
  return text.substr(begin, end - begin);
}

}  // namespace link_text_internal
}  // namespace linkhaul
