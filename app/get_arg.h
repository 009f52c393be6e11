#pragma once
// Picks single arguments out of the argument string (the command line after
// the program's own name). Arguments are separated by spaces only; a double
// quote groups and is never part of an argument.
#include <string>
#include <string_view>

namespace linkhaul {

// The n-th argument (from 1) without quotes; empty when there is none.
std::string GetArg(long n, std::string_view text);

}  // namespace linkhaul
