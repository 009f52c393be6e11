#pragma once
// Most links are written as the parser would write them again: plain path
// segments, a query and a fragment with nothing to percent-encode. Such a
// link's text goes into the resolved address in one piece.
#include <cstddef>
#include <optional>
#include <string_view>

namespace linkhaul::url_internal {

enum class LinkPart { kPath, kQuery, kFragment };

// Whether the parser, reading text from the start of part on (a path's
// first segment, or what follows "?" or "#") in an address of a special
// scheme other than file, writes it byte for byte as it stands: no byte to
// percent-encode, no "\" and no dot segment in the path.
bool IsWrittenAsItStands(std::string_view text, LinkPart part);

// The same for text read as a path, telling apart a ":" before its first
// "/" (or its "?" or "#"), which stops the reading: a link that begins with
// a letter and holds one there may be an absolute address (a scheme and
// ":"), and is read otherwise.
enum class PathReading { kAsItStands, kChanged, kColon };
PathReading ReadPathAsWritten(std::string_view text);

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
