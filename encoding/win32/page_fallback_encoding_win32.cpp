#include <windows.h>

#include "encoding/page_fallback_encoding.h"
#include "encoding/win32/code_pages.h"

namespace linkhaul {

// A code page without a web encoding of its own (none of the ANSI code
// pages Windows ships) falls back to the browsers' common default.
Encoding PageFallbackEncoding() { return EncodingOfCodePage(GetACP()).value_or(Encoding::kWindows1252); }

}  // namespace linkhaul
