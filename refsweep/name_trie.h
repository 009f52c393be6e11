#pragma once
// The listed names as a tree of their shared beginnings. A node stands for
// the characters of a match in progress; the names still possible there are
// exactly those that begin with them, so stepping through the tree gives the
// same candidates as testing every name character by character.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linkhaul {

class NameTrie {
 public:
  using Node = std::int32_t;
  static constexpr Node kRoot = 0;
  static constexpr Node kNone = -1;

  explicit NameTrie(std::vector<std::string> names);

  // True when some name begins with c: the one test made while idle.
  bool StartsName(char c) const { return first_[static_cast<unsigned char>(c)] != kNone; }

  // The node reached from node by c, or kNone when no name continues so.
  Node Step(Node node, char c) const {
    return node == kRoot ? first_[static_cast<unsigned char>(c)] : StepInner(node, c);
  }

  // The index of the name that node completes when it is the only name
  // left that begins with node's characters; -1 otherwise (no name ends
  // there, or a longer or second equal name is still possible).
  std::int32_t Completes(Node node) const { return nodes_[node].completes; }

  // The characters that lead to node.
  std::string_view Matched(Node node) const;

  const std::string& Name(std::int32_t index) const { return names_[index]; }

 private:
  struct NodeInfo {
    std::int32_t name = -1;        // a name that begins with the node's characters
    std::uint32_t depth = 0;       // how many characters that is
    std::int32_t namesBelow = 0;   // names, with repeats, that begin so
    std::int32_t endsHere = -1;    // a name equal to the node's characters
    std::int32_t completes = -1;
    std::vector<std::pair<unsigned char, Node>> children;  // sorted by byte
  };

  Node StepInner(Node node, char c) const;
  Node Child(Node node, unsigned char c, std::int32_t name);

  std::vector<std::string> names_;
  std::vector<NodeInfo> nodes_;
  std::array<Node, 256> first_{};
};

}  // namespace linkhaul
