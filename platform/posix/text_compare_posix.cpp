#include "platform/text_compare.h"

#include <algorithm>
#include <array>

namespace linkhaul {
namespace {

// Place of a byte in the order: punctuation, spaces and control characters
// first, then digits, then letters (case folded), then bytes beyond ASCII;
// by code within each group.
constexpr int RankOf(int c) {
  if (c >= 0x80) return 3 * 256 + c;
  if (c >= '0' && c <= '9') return 1 * 256 + c;
  if (c >= 'a' && c <= 'z') return 2 * 256 + c;
  if (c >= 'A' && c <= 'Z') return 2 * 256 + (c - 'A' + 'a');
  return c;
}

// Looked up rather than computed: the link sort compares a great deal.
constexpr std::array<int, 256> MakeRanks() {
  std::array<int, 256> ranks{};
  for (int c = 0; c < 256; ++c) ranks[static_cast<std::size_t>(c)] = RankOf(c);
  return ranks;
}

constexpr std::array<int, 256> kRanks = MakeRanks();

int Rank(char c) { return kRanks[static_cast<unsigned char>(c)]; }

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
