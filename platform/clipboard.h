#pragma once
// Putting text on the system's clipboard: Unicode text on Windows.
#include <string_view>

namespace linkhaul {

// Replaces the clipboard's contents with text (UTF-8). Throws linkhaul::Error
// when the clipboard cannot be had or filled.
void CopyTextToClipboard(std::string_view text);

}  // namespace linkhaul
