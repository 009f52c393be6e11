#include "url/as_written.h"

#include "url/percent_encode.h"
#include "url/plain_run.h"
#include "url/url_path.h"

namespace linkhaul::url_internal {
namespace {

// How far text reads as it stands, from the start of part on: text.size()
// when all of it does. With colonStops, a ":" before the path's first "/"
// stops the reading too: in a link that begins with a letter, it may end
// a scheme.
template <bool colonStops>
std::size_t LengthAsWritten(std::string_view text, LinkPart part) {
  if (part == LinkPart::kPath && IsDotSegmentStart(text, 0)) return 0;
  bool firstSegment = colonStops;
  // One pass over the path, the query and the fragment: each byte that
  // is not plain is looked at in the part it falls in.
  const auto changes = [text, &part, &firstSegment](std::size_t at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    switch (part) {
      case LinkPart::kPath:
        if (c == '/') {
          firstSegment = false;
          return IsDotSegmentStart(text, at + 1);
        }
        if (c == '?' || c == '#') {
          part = c == '?' ? LinkPart::kQuery : LinkPart::kFragment;
          return false;
        }
        if (colonStops && c == ':' && firstSegment) return true;
        return c == '\\' || InEncodeSet(byte, EncodeSet::Path);
      case LinkPart::kQuery:
        // The query ends at the first "#".
        if (c == '#') {
          part = LinkPart::kFragment;
          return false;
        }
        return InEncodeSet(byte, EncodeSet::SpecialQuery);
      case LinkPart::kFragment:
        break;
    }
    return InEncodeSet(byte, EncodeSet::Fragment);
  };
  return FindStopAt(text, 0, changes);
}

}  // namespace

bool IsWrittenAsItStands(std::string_view text, LinkPart part) {
  return LengthAsWritten<false>(text, part) == text.size();
}

PathReading ReadPathAsWritten(std::string_view text) {
  const std::size_t length = LengthAsWritten<true>(text, LinkPart::kPath);
  if (length == text.size()) return PathReading::kAsItStands;
  // No byte the reading stops at otherwise is a ":".
  return text[length] == ':' ? PathReading::kColon : PathReading::kChanged;
}

std::optional<PathToEncode> ReadPathToEncode(std::string_view text, bool colonStops) {
  if (IsDotSegmentStart(text, 0)) return std::nullopt;
  constexpr std::size_t kNone = std::string_view::npos;
  PathToEncode path{text.size(), kNone, 0};
  LinkPart part = LinkPart::kPath;
  bool firstSegment = colonStops;
  // As LengthAsWritten reads, but for the path's bytes to encode. Most of
  // those are bytes beyond ASCII, told first.
  const auto stops = [text, colonStops, &path, &part, &firstSegment](std::size_t at) __attribute__((always_inline)) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    const bool inPath = part == LinkPart::kPath;
    if (byte >= 0x80 && inPath) {
      if (path.firstEncoded == kNone) path.firstEncoded = at;
      path.encodedEnd = at + 1;
      return false;
    }
    if (byte < 0x20) return true;
    switch (part) {
      case LinkPart::kPath:
        if (c == '/') {
          firstSegment = false;
          return IsDotSegmentStart(text, at + 1);
        }
        if (c == '?' || c == '#') {
          path.end = at;
          part = c == '?' ? LinkPart::kQuery : LinkPart::kFragment;
          return false;
        }
        if (c == '\\' || (colonStops && c == ':' && firstSegment)) return true;
        if (InEncodeSet(byte, EncodeSet::Path)) {
          if (path.firstEncoded == kNone) path.firstEncoded = at;
          path.encodedEnd = at + 1;
        }
        return false;
      case LinkPart::kQuery:
        if (c == '#') {
          part = LinkPart::kFragment;
          return false;
        }
        return InEncodeSet(byte, EncodeSet::SpecialQuery);
      case LinkPart::kFragment:
        break;
    }
    return InEncodeSet(byte, EncodeSet::Fragment);
  };
  if (FindStopAt(text, 0, stops) != text.size()) return std::nullopt;
  if (path.firstEncoded == kNone) path.firstEncoded = path.encodedEnd = path.end;
  return path;
}

}  // namespace linkhaul::url_internal
