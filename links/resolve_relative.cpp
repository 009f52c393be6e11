#include "links/resolve_relative.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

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

// Whether some segment of path is "." or "..". Only a dot can begin one, and
// most paths hold dots solely inside names ("file.zip"), so the search goes
// from dot to dot.
bool HasDotSegment(std::string_view path) {
  for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', dot + 1)) {
    if (dot != 0 && path[dot - 1] != '/') continue;
    const std::size_t end = dot + (dot + 1 < path.size() && path[dot + 1] == '.' ? 2 : 1);
    if (end == path.size() || path[end] == '/') return true;
  }
  return false;
}

// A path given as two pieces, the merged path being their concatenation.
struct PathPieces {
  std::string_view directory;
  std::string_view rest;
};

// The reference path appended to the base path's directory.
PathPieces MergePaths(std::optional<std::string_view> baseAuthority, std::string_view basePath,
                      std::string_view refPath) {
  if (baseAuthority && basePath.empty()) return {"/", refPath};
  const std::size_t slash = basePath.rfind('/');
  if (slash == std::string_view::npos) return {{}, refPath};
  return {basePath.substr(0, slash + 1), refPath};
}

// The path without dot segments; storage holds it when it had to change.
// Most paths hold none, and are then used as they stand.
PathPieces WithoutDotSegments(PathPieces path, std::string& storage) {
  if (!HasDotSegment(path.directory) && !HasDotSegment(path.rest)) return path;
  storage = RemoveDotSegments(std::string(path.directory).append(path.rest));
  return {storage, {}};
}

// Copies piece to out and gives the position after it.
char* Put(char* out, std::string_view piece) {
  if (!piece.empty()) std::memcpy(out, piece.data(), piece.size());
  return out + piece.size();
}

// Sized once and filled in place: every link passes through here, and
// appending piece by piece costs more than the copying itself.
std::string Recompose(std::string_view scheme, std::optional<std::string_view> authority, PathPieces path,
                      std::optional<std::string_view> query, std::optional<std::string_view> fragment) {
  const std::size_t size = scheme.size() + 1 + (authority ? 2 + authority->size() : 0) + path.directory.size() +
                           path.rest.size() + (query ? 1 + query->size() : 0) + (fragment ? 1 + fragment->size() : 0);
  std::string out(size, '\0');
  char* p = Put(out.data(), scheme);
  p = Put(p, ":");
  if (authority) p = Put(Put(p, "//"), *authority);
  p = Put(Put(p, path.directory), path.rest);
  if (query) p = Put(Put(p, "?"), *query);
  if (fragment) Put(Put(p, "#"), *fragment);
  return out;
}

}  // namespace

RelativeResolver::RelativeResolver(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {
  const Reference base = SplitReference(baseUrl_);
  hasScheme_ = base.scheme.has_value();
  scheme_ = base.scheme.value_or("");
  authority_ = base.authority;
  path_ = base.path;
  query_ = base.query;
}

std::string RelativeResolver::Resolve(std::string_view link) const {
  if (!hasScheme_) return {};
  const Reference ref = SplitReference(link);
  std::string storage;
  if (ref.scheme) {
    return Recompose(*ref.scheme, ref.authority, WithoutDotSegments({{}, ref.path}, storage), ref.query, ref.fragment);
  }
  if (ref.authority) {
    return Recompose(scheme_, ref.authority, WithoutDotSegments({{}, ref.path}, storage), ref.query, ref.fragment);
  }
  if (ref.path.empty()) {
    return Recompose(scheme_, authority_, {{}, path_}, ref.query ? ref.query : query_, ref.fragment);
  }
  const PathPieces merged = ref.path[0] == '/' ? PathPieces{{}, ref.path} : MergePaths(authority_, path_, ref.path);
  return Recompose(scheme_, authority_, WithoutDotSegments(merged, storage), ref.query, ref.fragment);
}

std::string ResolveRelative(std::string_view baseUrl, std::string_view link) {
  return RelativeResolver(std::string(baseUrl)).Resolve(link);
}

}  // namespace linkhaul
