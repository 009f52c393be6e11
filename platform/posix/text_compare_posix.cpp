#include "platform/text_compare.h"

#include <algorithm>

namespace linkhaul {
namespace {

// Place of a byte in the order: punctuation, spaces and control characters
// first, then digits, then letters (case folded), then bytes beyond ASCII;
// by code within each group.
int Rank(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 0x80) return 3 * 256 + c;
  if (c >= '0' && c <= '9') return 1 * 256 + c;
  if (c >= 'a' && c <= 'z') return 2 * 256 + c;
  if (c >= 'A' && c <= 'Z') return 2 * 256 + (c - 'A' + 'a');
  return c;
}

}  // namespace

int CompareTextNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int diff = Rank(a[i]) - Rank(b[i]);
    if (diff != 0) return diff < 0 ? -1 : 1;
  }
  // A prefix sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace linkhaul
