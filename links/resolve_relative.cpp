#include "links/resolve_relative.h"

#include <optional>

namespace linkhaul {
namespace {

// A URI reference split by the generic syntax; an absent component is
// nullopt, which differs from a present but empty one ("?" alone, "//").
struct Reference {
  std::optional<std::string_view> scheme;
  std::optional<std::string_view> authority;
  std::string_view path;
  std::optional<std::string_view> query;
  std::optional<std::string_view> fragment;
};

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsSchemeChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool IsScheme(std::string_view text) {
  if (text.empty() || !IsAsciiLetter(text[0])) return false;
  for (const char c : text) {
    if (!IsSchemeChar(c)) return false;
  }
  return true;
}

Reference SplitReference(std::string_view text) {
  Reference ref;
  const std::size_t hash = text.find('#');
  if (hash != std::string_view::npos) {
    ref.fragment = text.substr(hash + 1);
    text = text.substr(0, hash);
  }
  const std::size_t question = text.find('?');
  if (question != std::string_view::npos) {
    ref.query = text.substr(question + 1);
    text = text.substr(0, question);
  }
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos && colon < text.find('/') && IsScheme(text.substr(0, colon))) {
    ref.scheme = text.substr(0, colon);
    text = text.substr(colon + 1);
  }
  if (text.substr(0, 2) == "//") {
    const std::size_t slash = text.find('/', 2);
    ref.authority = text.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
  }
  ref.path = text;
  return ref;
}

// Drops the last segment written to output, with the "/" before it.
void DropLastSegment(std::string& output) {
  const std::size_t slash = output.rfind('/');
  output.erase(slash == std::string::npos ? 0 : slash);
}

// Works off "." and ".." segments in a single pass over the input.
std::string RemoveDotSegments(std::string_view input) {
  std::string output;
  output.reserve(input.size());
  while (!input.empty()) {
    if (input.substr(0, 3) == "../") {
      input.remove_prefix(3);
    } else if (input.substr(0, 2) == "./") {
      input.remove_prefix(2);
    } else if (input.substr(0, 3) == "/./") {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.substr(0, 4) == "/../") {
      input.remove_prefix(3);
      DropLastSegment(output);
    } else if (input == "/..") {
      input = "/";
      DropLastSegment(output);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      const std::size_t end = input.find('/', 1);
      const std::size_t length = end == std::string_view::npos ? input.size() : end;
      output.append(input.substr(0, length));
      input.remove_prefix(length);
    }
  }
  return output;
}

// The reference path appended to the base path's directory.
std::string MergePaths(const Reference& base, std::string_view refPath) {
  if (base.authority && base.path.empty()) return "/" + std::string(refPath);
  const std::size_t slash = base.path.rfind('/');
  if (slash == std::string_view::npos) return std::string(refPath);
  return std::string(base.path.substr(0, slash + 1)).append(refPath);
}

std::string Recompose(std::string_view scheme, std::optional<std::string_view> authority, std::string_view path,
                      std::optional<std::string_view> query, std::optional<std::string_view> fragment) {
  std::string out(scheme);
  out += ':';
  if (authority) out.append("//").append(*authority);
  out.append(path);
  if (query) out.append("?").append(*query);
  if (fragment) out.append("#").append(*fragment);
  return out;
}

}  // namespace

std::string ResolveRelative(std::string_view baseUrl, std::string_view link) {
  const Reference base = SplitReference(baseUrl);
  if (!base.scheme) return {};
  const Reference ref = SplitReference(link);
  if (ref.scheme) {
    return Recompose(*ref.scheme, ref.authority, RemoveDotSegments(ref.path), ref.query, ref.fragment);
  }
  if (ref.authority) {
    return Recompose(*base.scheme, ref.authority, RemoveDotSegments(ref.path), ref.query, ref.fragment);
  }
  if (ref.path.empty()) {
    return Recompose(*base.scheme, base.authority, base.path, ref.query ? ref.query : base.query, ref.fragment);
  }
  const std::string path =
      ref.path[0] == '/' ? RemoveDotSegments(ref.path) : RemoveDotSegments(MergePaths(base, ref.path));
  return Recompose(*base.scheme, base.authority, path, ref.query, ref.fragment);
}

}  // namespace linkhaul
