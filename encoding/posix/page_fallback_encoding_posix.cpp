#include "encoding/page_fallback_encoding.h"

namespace linkhaul {

// The default of browsers outside the locales with encodings of their own.
Encoding PageFallbackEncoding() { return Encoding::kWindows1252; }

}  // namespace linkhaul
