#pragma once
// UTF-8 <-> UTF-16 for the host's calls into the W functions.
#include <windows.h>

#include <string>
#include <string_view>

namespace linkhaul::host {

// Bytes that are not UTF-8 become U+FFFD.
std::wstring Widen(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string Narrow(std::wstring_view utf16);

// The system's description of a GetLastError code, in UTF-8, with the code.
std::string WindowsErrorText(DWORD error);

}  // namespace linkhaul::host
