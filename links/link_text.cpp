#include "links/link_text.h"

#include <cstddef>

#include "base/utf8.h"

namespace linkhaul {
namespace {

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

}  // namespace

std::string_view TrimLinkText(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = 0;  // just past the last character kept
  bool seenOther = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = NextCodePoint(text, at);
    if (IsTrimmedSpace(c)) continue;
    if (!seenOther) begin = start;
    seenOther = true;
    end = at;
  }
  return seenOther ? text.substr(begin, end - begin) : std::string_view();
}

}  // namespace linkhaul
