#pragma once
// Which Windows code page holds which encoding's table.
#include <windows.h>

#include <optional>

#include "encoding/encoding.h"

namespace linkhaul {

// The code page with encoding's characters; 0 when Windows has none that
// fits (ISO-8859-10, -14 and -16, the JIS X 0212 part of EUC-JP, and the
// encodings decoded by our own code).
UINT CodePageOf(Encoding encoding);

// The encoding of a code page the system may use for 8-bit text.
std::optional<Encoding> EncodingOfCodePage(UINT codePage);

}  // namespace linkhaul
