#pragma once
// Whether a page is in UTF-8, so that the file names looked for in it are
// spelled in UTF-8; any other page is taken to be in the system's code page.
// The page's first kPrescanBytes bytes decide, read as a browser reads them.
#include <string_view>

namespace linkhaul {

// True when head begins with the UTF-8 byte order mark, or, without a byte
// order mark, declares UTF-8 (by a meta element or an XML declaration) or
// UTF-16, which a declaration in a page's own bytes means as UTF-8.
bool DeclaresUtf8(std::string_view head);

}  // namespace linkhaul
