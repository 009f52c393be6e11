#include <windows.h>

#include "platform/ansi_encoding.h"
#include "platform/win32/code_pages.h"

namespace linkhaul {

// A code page without a web encoding of its own (none of the ANSI code
// pages Windows ships) falls back to the browsers' common default.
Encoding SystemAnsiEncoding() { return EncodingOfCodePage(GetACP()).value_or(Encoding::kWindows1252); }

}  // namespace linkhaul
