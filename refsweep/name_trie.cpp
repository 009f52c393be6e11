#include "refsweep/name_trie.h"

#include <algorithm>

namespace linkhaul {
namespace {

bool ByteBefore(const std::pair<unsigned char, NameTrie::Node>& child, unsigned char c) { return child.first < c; }

}  // namespace

NameTrie::NameTrie(std::vector<std::string> names) : names_(std::move(names)), nodes_(1) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    Node node = kRoot;
    for (const char c : names_[i]) {
      node = Child(node, static_cast<unsigned char>(c), index);
      ++nodes_[node].namesBelow;
    }
    // An empty name can never be matched: no character equals its first one.
    if (node != kRoot && nodes_[node].endsHere < 0) nodes_[node].endsHere = index;
  }
  for (NodeInfo& info : nodes_) {
    if (info.namesBelow == 1 && info.endsHere >= 0) info.completes = info.endsHere;
  }
  first_.fill(kNone);
  for (const auto& [byte, child] : nodes_[kRoot].children) first_[byte] = child;
}

NameTrie::Node NameTrie::Child(Node node, unsigned char c, std::int32_t name) {
  auto& children = nodes_[node].children;
  const auto it = std::lower_bound(children.begin(), children.end(), c, ByteBefore);
  if (it != children.end() && it->first == c) return it->second;
  const auto child = static_cast<Node>(nodes_.size());
  children.insert(it, {c, child});
  NodeInfo info;
  info.name = name;
  info.depth = nodes_[node].depth + 1;
  nodes_.push_back(std::move(info));  // invalidates children: not used after this
  return child;
}

NameTrie::Node NameTrie::StepInner(Node node, char c) const {
  const auto& children = nodes_[node].children;
  const auto byte = static_cast<unsigned char>(c);
  const auto it = std::lower_bound(children.begin(), children.end(), byte, ByteBefore);
  return it != children.end() && it->first == byte ? it->second : kNone;
}

std::string_view NameTrie::Matched(Node node) const {
  if (node == kRoot) return {};
  return std::string_view(names_[nodes_[node].name]).substr(0, nodes_[node].depth);
}

}  // namespace linkhaul
