/*
 * Builds the tree of names once, in the constructor, and then only reads it. Nodes are numbered as
 * names add them, with the root as 0, and the per-node maps are flattened into arrays in which a
 * node's edges lie side by side. Step uses first_ at the root and calls FindEdge for nodes with
 * more than 16 children.
 */
#include "refsweep/name_trie.h"

#include <algorithm>
#include <map>

namespace linkhaul {

NameTrie::NameTrie(std::vector<std::string> names) : names_(std::move(names)) {
  // Built with a map per node, then laid out flat for stepping.
  std::vector<std::map<unsigned char, Node>> children(1);
  std::vector<std::int32_t> namesBelow(1, 0), endsHere(1, -1);
  nameOf_.assign(1, 0);
  depth_.assign(1, 0);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    Node node = kRoot;
    for (const char c : names_[i]) {
      const auto [it, added] = children[node].emplace(static_cast<unsigned char>(c), static_cast<Node>(children.size()));
      if (added) {
        children.emplace_back();
        namesBelow.push_back(0);
        endsHere.push_back(-1);
        nameOf_.push_back(index);
        depth_.push_back(depth_[node] + 1);
      }
      node = it->second;
      ++namesBelow[node];
    }
    // An empty name can never be matched: no character equals its first one.
    if (node != kRoot && endsHere[node] < 0) endsHere[node] = index;
  }

  completes_.assign(children.size(), -1);
  for (std::size_t node = 0; node < children.size(); ++node) {
    // With "ab" and "abc" listed, two names pass through the node for "ab", so it completes
    // nothing, while the node for "abc" completes index 1. Two equal names block each other the
    // same way.
    if (namesBelow[node] == 1) completes_[node] = endsHere[node];
    edgeBegin_.push_back(static_cast<std::int32_t>(edgeByte_.size()));
    for (const auto& [byte, child] : children[node]) {
      edgeByte_.push_back(byte);
      edgeTarget_.push_back(child);
    }
  }
  // One entry more than there are nodes, so that the last node's edges have an end too.
  edgeBegin_.push_back(static_cast<std::int32_t>(edgeByte_.size()));

  first_.fill(kNone);
  for (const auto& [byte, child] : children[kRoot]) first_[byte] = child;
}

NameTrie::Node NameTrie::FindEdge(std::int32_t begin, std::int32_t end, unsigned char byte) const {
  const auto first = edgeByte_.begin() + begin, last = edgeByte_.begin() + end;
  const auto it = std::lower_bound(first, last, byte);
  return it != last && *it == byte ? edgeTarget_[static_cast<std::size_t>(it - edgeByte_.begin())] : kNone;
}

}  // namespace linkhaul
