#pragma once
// Most links are written as the parser would write them again: plain path
// segments, a query and a fragment with nothing to percent-encode. Such a
// link's text goes into the resolved address in one piece.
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

}  // namespace linkhaul::url_internal
