#pragma once
// A link's text as a person reads it.
#include <string_view>

namespace linkhaul {

// text without the white space at either end that a browser's
// textContent.trim() removes: ASCII white space, no-break spaces, the other
// Unicode space separators, line and paragraph separators and U+FEFF.
std::string_view TrimLinkText(std::string_view text);

}  // namespace linkhaul
