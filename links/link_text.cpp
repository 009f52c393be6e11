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
  while (begin < text.size()) {
    std::size_t at = begin;
    if (!IsTrimmedSpace(NextCodePoint(text, at))) break;
    begin = at;
  }
  if (begin == text.size()) return {};
  // Most texts end in an ASCII character that stays, which is a character
  // of its own (no sequence takes an ASCII byte): nothing to look through.
  const auto last = static_cast<unsigned char>(text.back());
  if (last < 0x80 && !IsTrimmedSpace(last)) return text.substr(begin);
  std::size_t end = begin;  // just past the last character kept
  for (std::size_t at = begin; at < text.size();) {
    if (!IsTrimmedSpace(NextCodePoint(text, at))) end = at;
  }
  return text.substr(begin, end - begin);
}

}  // namespace linkhaul
