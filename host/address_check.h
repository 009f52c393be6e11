#pragma once
// Whether a text the browser sent is an absolute address.
#include <string_view>

namespace linkhaul::host {

// A scheme (a letter, then letters, digits, "+", "-" or "."), then ":";
// for http, https, ftp and file (in any letter case) "//" must follow.
// Deliberately no more than that: Linkhaul itself takes the address apart.
bool IsAbsoluteAddress(std::string_view address);

}  // namespace linkhaul::host
