#include "html/named_refs.h"

#include <cstdint>
#include <vector>

namespace linkhaul {
namespace {

using named_refs::kRefs;

std::string_view NameOf(std::size_t index) {
  const named_refs::NamedRef& ref = kRefs[index];
  return {named_refs::kNames + ref.nameOffset, ref.nameLength};
}

// A node of the trie: the characters that continue its prefix are its
// children, which lie side by side in character order.
struct Node {
  std::uint16_t firstChild = 0;
  std::uint16_t childCount = 0;
  std::int16_t name = -1;  // the index of the name that ends here, if any
  char character = 0;
};

class Trie {
 public:
  Trie() {
    nodes_.reserve(16 * 1024);
    nodes_.emplace_back();
    Build(0, 0, named_refs::kCount, 0);
    for (std::uint16_t child = nodes_[0].firstChild; child < nodes_[0].firstChild + nodes_[0].childCount; ++child) {
      root_[static_cast<unsigned char>(nodes_[child].character)] = child;
    }
  }

  const Node& operator[](std::size_t index) const { return nodes_[index]; }
  // The child of the root for c, or 0.
  std::uint16_t RootChild(char c) const { return root_[static_cast<unsigned char>(c)]; }

 private:
  // The names in [lo, hi) share their first depth characters, the prefix
  // of node; the sorted order puts a name before the longer ones it begins,
  // and the names that go on with one character side by side.
  void Build(std::size_t node, std::size_t lo, std::size_t hi, std::size_t depth) {
    if (NameOf(lo).size() == depth) nodes_[node].name = static_cast<std::int16_t>(lo++);
    const auto runEnd = [&](std::size_t start) {
      std::size_t end = start + 1;
      while (end < hi && NameOf(end)[depth] == NameOf(start)[depth]) ++end;
      return end;
    };
    const std::size_t first = nodes_.size();
    std::size_t count = 0;
    for (std::size_t start = lo; start < hi; start = runEnd(start)) {
      Node child;
      child.character = NameOf(start)[depth];
      nodes_.push_back(child);
      ++count;
    }
    nodes_[node].firstChild = static_cast<std::uint16_t>(first);
    nodes_[node].childCount = static_cast<std::uint16_t>(count);
    std::size_t child = first;
    for (std::size_t start = lo; start < hi; ++child) {
      const std::size_t end = runEnd(start);
      Build(child, start, end, depth + 1);
      start = end;
    }
  }

  std::vector<Node> nodes_;
  std::uint16_t root_[256] = {};
};

// Built when a page first has a reference that needs it, not at start:
// building it costs more than reading a typical page, and most pages have
// none.
const Trie& TheTrie() {
  static const Trie trie;
  return trie;
}

}  // namespace

bool NamedRefMatcher::Advance(char c) {
  const Trie& trie = TheTrie();
  if (node_ == 0) {
    node_ = trie.RootChild(c);
    return node_ != 0;
  }
  const Node& node = trie[node_];
  const std::size_t end = std::size_t{node.firstChild} + node.childCount;
  for (std::size_t child = node.firstChild; child < end; ++child) {
    const char here = trie[child].character;
    if (here == c) {
      node_ = static_cast<std::uint16_t>(child);
      return true;
    }
    if (static_cast<unsigned char>(here) > static_cast<unsigned char>(c)) return false;
  }
  return false;
}

bool NamedRefMatcher::AtName() const { return TheTrie()[node_].name >= 0; }

std::string_view NamedRefMatcher::Value() const {
  const named_refs::NamedRef& ref = kRefs[static_cast<std::size_t>(TheTrie()[node_].name)];
  return {named_refs::kValues + ref.valueOffset, ref.valueLength};
}

}  // namespace linkhaul
