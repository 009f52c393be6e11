/*
 * Tells whether link text can be copied unchanged, or which stretch of its path needs
 * percent-encoding. ReadPathToEncode scans once, moving from path to query to fragment, and gives
 * up at the first difference that encoding the path would not settle.
 */
#include "url/as_written.h"

#include "url/percent_encode.h"

namespace linkhaul::url_internal {

bool IsWrittenAsItStands(std::string_view text, LinkPart part) {
  return LengthAsWritten<false>(text, part) == text.size();
}

std::optional<PathToEncode> ReadPathToEncode(std::string_view text, bool colonStops) {
  if (IsDotSegmentStart(text, 0)) return std::nullopt;
  constexpr std::size_t kNone = std::string_view::npos;
  // The path's end stays at the text's end unless a "?" or "#" is met.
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
          // "." is a plain character the scan passes over unasked, so a dot segment has to be
          // caught at the "/" before it.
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
        // Past the path, a byte to encode ends the reading, those beyond ASCII included.
        return InEncodeSet(byte, EncodeSet::SpecialQuery);
      case LinkPart::kFragment:
        break;
    }
    return InEncodeSet(byte, EncodeSet::Fragment);
  };
  // The captured references carry the results out of the scan: "a/é b?q" gives firstEncoded 2,
  // encodedEnd 5 and end 6, counted in bytes.
  if (FindStopAt(text, 0, stops) != text.size()) return std::nullopt;
  if (path.firstEncoded == kNone) path.firstEncoded = path.encodedEnd = path.end;
  return path;
}

}  // namespace linkhaul::url_internal
