#include "platform/ansi_encoding.h"

namespace linkhaul {

// The default of browsers outside the locales with encodings of their own.
Encoding SystemAnsiEncoding() { return Encoding::kWindows1252; }

}  // namespace linkhaul
