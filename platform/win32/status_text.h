#pragma once
// A COM status code in the form messages show it.
#include <windows.h>

#include <string>

namespace linkhaul {

// "0x8007000E".
std::string StatusText(HRESULT status);

}  // namespace linkhaul
