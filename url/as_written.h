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

}  // namespace linkhaul::url_internal
