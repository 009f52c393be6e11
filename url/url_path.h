#pragma once
// The path of a hierarchical address, kept as its serialized text: each
// segment preceded by "/". The parser and the resolver's short path both
// build paths with these, so both read segments alike.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/word_at.h"

namespace linkhaul::url_internal {

struct PathRules {
  bool special = false;  // "\" separates segments too
  bool file = false;     // drive letters ("C:") are kept at the root
};

// ".", "..", or one of them with a dot written "%2e" or "%2E".
bool IsDotSegment(std::string_view segment);

// Whether the segment that begins at text[start] (and ends at "/", "\\",
// "?" or "#") is "." or ".." in one of their forms.
bool IsDotSegmentAt(std::string_view text, std::size_t start);
// The same, asked at every "/": the first test, in line, settles nearly
// all, as nearly no segment begins with "." or "%".
inline bool IsDotSegmentStart(std::string_view text, std::size_t start) {
  return start < text.size() && (text[start] == '.' || text[start] == '%') && IsDotSegmentAt(text, start);
}

// input's path (up to its "?" or "#") when an address of a special scheme
// other than file takes it segment for segment as it stands, but for the
// bytes it percent-encodes: no "\\", no dot segment. Most links' paths are
// such, and are written in one piece.
struct StraightPath {
  std::size_t length = 0;
  bool encodes = false;      // holds a byte to percent-encode
  std::size_t firstEncoded = 0;  // where the first of them stands, when it does
};
std::optional<StraightPath> StraightPathOf(std::string_view input);

// Two characters, an ASCII letter then ":" or "|" ("C|" is an old form).
bool IsWindowsDriveLetter(std::string_view text);
// text begins with a drive letter that a path segment ends after.
bool StartsWithWindowsDriveLetter(std::string_view text);

// Drops the last segment of the path that begins at out[pathStart], except
// a file address's drive letter when it is the only segment.
void ShortenPath(std::string& out, std::size_t pathStart, PathRules rules);

// The "../" and "./" that input begins with: the bytes they take, and how
// many of them climb a segment ("../"), so that a path held elsewhere can be
// shortened before any of it is written.
struct LeadingDotSegments {
  std::size_t length = 0;
  std::size_t climbs = 0;
};

// In line: most relative links begin with a few of them.
inline LeadingDotSegments TakeLeadingDotSegments(std::string_view input) {
  const char* const data = input.data();
  const std::size_t size = input.size();
  std::size_t i = 0;
  std::size_t climbs = 0;
  if (size == 0 || data[0] != '.') return {};  // most links that do not climb begin otherwise
  // Most that climb do it with "../" alone, most often two of them, the
  // first two compared as six of eight bytes where eight are left; then
  // each compared as the first three of four bytes while four are left.
  const auto firstSix = WordAt<std::uint64_t>("\xFF\xFF\xFF\xFF\xFF\xFF\0");
  if (size >= 8 && (WordAt<std::uint64_t>(data) & firstSix) == WordAt<std::uint64_t>("../../\0")) {
    // Most go on with a segment's first byte, which the word holds.
    if (data[6] != '.') return {6, 2};
    i = 6;
    climbs = 2;
  }
  const auto firstThree = WordAt<std::uint32_t>("\xFF\xFF\xFF");
  const auto dotDotSlash = WordAt<std::uint32_t>("../");
  while (i + 4 <= size && (WordAt<std::uint32_t>(data + i) & firstThree) == dotDotSlash) {
    i += 3;
    ++climbs;
  }
  if (data[i] != '.') return {i, climbs};  // i < size: four bytes stood at the last step's start
  // The rest a step at a time: its first two bytes compared as one word,
  // the "/" after ".." then on its own.
  const auto dotDot = WordAt<std::uint16_t>("..");
  const auto dotSlash = WordAt<std::uint16_t>("./");
  while (i + 1 < size) {
    const auto two = WordAt<std::uint16_t>(data + i);
    if (two == dotDot && i + 2 < size && data[i + 2] == '/') {
      i += 3;
      ++climbs;
    } else if (two == dotSlash) {
      i += 2;
    } else {
      break;
    }
  }
  return {i, climbs};
}

// Reads input's path up to its "?" or "#" and appends the segments to the
// path that begins at out[pathStart], percent-encoded, with "." and ".."
// (also written "%2e") worked off. Gives the length of input read.
std::size_t AppendPath(std::string& out, std::size_t pathStart, std::string_view input, PathRules rules);

}  // namespace linkhaul::url_internal
