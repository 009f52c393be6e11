#pragma once
// The encoding a page without a declaration is read in: on Windows the
// system's ANSI code page, as a browser set to the user's locale would;
// windows-1252 elsewhere.
#include "encoding/encoding.h"

namespace linkhaul {

Encoding PageFallbackEncoding();

}  // namespace linkhaul
