#pragma once
// The listed names as a tree of their shared beginnings. A node stands for
// the characters of a match in progress; the names still possible there are
// exactly those that begin with them, so stepping through the tree gives the
// same candidates as testing every name character by character.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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
    const auto byte = static_cast<unsigned char>(c);
    if (node == kRoot) return first_[byte];
    const std::int32_t begin = edgeBegin_[node], end = edgeBegin_[node + 1];
    // Past the first character nodes have few children: a plain scan.
    if (end - begin <= 16) {
      for (std::int32_t edge = begin; edge < end; ++edge) {
        if (edgeByte_[edge] == byte) return edgeTarget_[edge];
      }
      return kNone;
    }
    return FindEdge(begin, end, byte);
  }

  // The index of the name that node completes when it is the only name
  // left that begins with node's characters; -1 otherwise (no name ends
  // there, or a longer or a second equal name is still possible).
  std::int32_t Completes(Node node) const { return completes_[node]; }

  // The characters that lead to node.
  std::string_view Matched(Node node) const {
    if (node == kRoot) return {};
    return std::string_view(names_[nameOf_[node]]).substr(0, depth_[node]);
  }

  const std::string& Name(std::int32_t index) const { return names_[index]; }

 private:
  Node FindEdge(std::int32_t begin, std::int32_t end, unsigned char byte) const;

  std::vector<std::string> names_;
  // Per node: a name that begins with its characters, how many they are,
  // and the name it completes. The root's entries are unused.
  std::vector<std::int32_t> nameOf_;
  std::vector<std::uint32_t> depth_;
  std::vector<std::int32_t> completes_;
  // The children of node n are edges edgeBegin_[n] to edgeBegin_[n + 1] - 1,
  // sorted by byte.
  std::vector<std::int32_t> edgeBegin_;
  std::vector<unsigned char> edgeByte_;
  std::vector<Node> edgeTarget_;
  std::array<Node, 256> first_{};
};

}  // namespace linkhaul
