#pragma once
// The HTML named character references ("&amp;", "&AElig", ...): every name
// of the standard's table, the legacy ones that need no ";" included. The
// table (named_refs_table.cpp, made by tools/gen_named_refs.py) is sorted by
// the names' bytes; a trie built from it once, when first needed, matches
// a reference one character at a time, so that a reference cut by a chunk
// boundary needs no look-ahead.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace linkhaul {
namespace named_refs {

struct NamedRef {
  std::uint16_t nameOffset;  // into kNames
  std::uint8_t nameLength;
  std::uint16_t valueOffset;  // into kValues: the characters, UTF-8
  std::uint8_t valueLength;
};

constexpr std::size_t kCount = 2231;
constexpr std::size_t kLongestName = 32;

extern const char kNames[];
extern const char kValues[];
extern const NamedRef kRefs[kCount];

}  // namespace named_refs

// Walks down the names that begin with the characters taken so far.
class NamedRefMatcher {
 public:
  // Takes c when some name continues with it; otherwise returns false and
  // stays where it was.
  bool Advance(char c);
  // The characters taken are a whole name.
  bool AtName() const;
  // The characters of that name, UTF-8.
  std::string_view Value() const;

 private:
  std::uint16_t node_ = 0;  // in the trie; 0 is its root
};

}  // namespace linkhaul
