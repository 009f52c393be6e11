#pragma once
// A line for the user on standard error: on a Windows console through the
// wide call, so that every character shows as itself; elsewhere, and into a
// file or pipe, as UTF-8 bytes.
#include <string_view>

namespace linkhaul {

void WriteErrorLine(std::string_view text);

}  // namespace linkhaul
