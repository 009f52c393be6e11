#pragma once
// Texts for the system's failure codes, for error messages.
#include <windows.h>

#include <string>

namespace linkhaul {

// The system's description of a GetLastError code and the code itself.
std::string SystemMessage(DWORD error);

// A status code as "0x8007000E".
std::string StatusText(HRESULT status);

}  // namespace linkhaul
