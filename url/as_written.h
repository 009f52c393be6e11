#pragma once
// Most links are written as the parser would write them again: plain path
// segments, a query and a fragment with nothing to percent-encode. Such a
// link's text goes into the resolved address in one piece.
#include <cstddef>
#include <optional>
#include <string_view>

#include "url/percent_encode.h"
#include "url/plain_run.h"
#include "url/url_path.h"

namespace linkhaul::url_internal {

enum class LinkPart { kPath, kQuery, kFragment };

// How far text reads as it stands, from the start of part on: text.size()
// when all of it does. With colonStops, a ":" before the path's first "/"
// stops the reading too: in a link that begins with a letter, it may end
// a scheme. Always in line: the resolver reads nearly every link's path
// with it, and a call costs as much as the scan of a short path.
template <bool colonStops>
[[gnu::always_inline]] inline std::size_t LengthAsWritten(std::string_view text, LinkPart part) {
  if (part == LinkPart::kPath && IsDotSegmentStart(text, 0)) return 0;
  bool firstSegment = colonStops;
  // One pass over the path and the fragment: each byte that is not plain
  // is looked at in the part it falls in. A query is read apart, from
  // its "?" on, as it passes over more bytes.
  const auto changes = [text, &part, &firstSegment](std::size_t at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (part != LinkPart::kPath) return InEncodeSet(byte, EncodeSet::Fragment);
    if (c == '/') {
      firstSegment = false;
      return IsDotSegmentStart(text, at + 1);
    }
    if (c == '?') return true;
    if (c == '#') {
      part = LinkPart::kFragment;
      return false;
    }
    if (colonStops && c == ':' && firstSegment) return true;
    return c == '\\' || InEncodeSet(byte, EncodeSet::Path);
  };
  std::size_t start = 0;
  if (part != LinkPart::kQuery) {
    start = FindStopAt(text, 0, changes);
    if (start == text.size() || text[start] != '?' || part != LinkPart::kPath) return start;
    ++start;
  }
  // The query, and the fragment after its first "#".
  bool inQuery = true;
  const auto queryChanges = [text, &inQuery](std::size_t at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (!inQuery) return InEncodeSet(byte, EncodeSet::Fragment);
    if (c != '#') return InEncodeSet(byte, EncodeSet::SpecialQuery);
    inQuery = false;
    return false;
  };
  return FindStopAt<QueryBytes>(text, start, queryChanges);
}

// Whether the parser, reading text from the start of part on (a path's
// first segment, or what follows "?" or "#") in an address of a special
// scheme other than file, writes it byte for byte as it stands: no byte to
// percent-encode, no "\" and no dot segment in the path.
bool IsWrittenAsItStands(std::string_view text, LinkPart part);
// The same for a path, in line where most links are read.
[[gnu::always_inline]] inline bool IsPathWrittenAsItStands(std::string_view text) {
  return LengthAsWritten<false>(text, LinkPart::kPath) == text.size();
}

// The same for text read as a path, telling apart a ":" before its first
// "/" (or its "?" or "#"), which stops the reading: a link that begins with
// a letter and holds one there may be an absolute address (a scheme and
// ":"), and is read otherwise.
enum class PathReading { kAsItStands, kChanged, kColon };
[[gnu::always_inline]] inline PathReading ReadPathAsWritten(std::string_view text) {
  const std::size_t length = LengthAsWritten<true>(text, LinkPart::kPath);
  if (length == text.size()) return PathReading::kAsItStands;
  // No byte the reading stops at otherwise is a ":".
  return text[length] == ':' ? PathReading::kColon : PathReading::kChanged;
}

// Links in other languages than English often differ from one written as
// it stands only by the path's bytes to percent-encode (a character beyond
// ASCII, a space): for text read as a path that differs in nothing else,
// where the path ends (at its "?" or "#"), and where its first byte to
// encode stands and its last ends (both its end when none does), so that
// the bytes around them are copied whole. Nothing for text that reads
// otherwise, for text with a control character, which tidying may take
// out, and, with colonStops, for a ":" before the path's first "/".
struct PathToEncode {
  std::size_t end = 0;
  std::size_t firstEncoded = 0;
  std::size_t encodedEnd = 0;
};
std::optional<PathToEncode> ReadPathToEncode(std::string_view text, bool colonStops);

}  // namespace linkhaul::url_internal
