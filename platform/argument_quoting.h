#pragma once
// The rules by which Windows programs (through the C run-time) split their
// command line into arguments, and the quoting that survives them.
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

// text as one quoted argument: a double quote, text with a backslash before
// each double quote and every run of backslashes that precedes a double quote
// or the closing quote doubled, a closing double quote.
std::string QuoteArgument(std::string_view text);

// argv as the C run-time makes it: the program name first (a quoted name runs
// to the closing quote, no escapes), then the arguments, separated by spaces
// and tabs; 2n backslashes before a quote give n and the quote groups, 2n+1
// give n and a literal quote; "" inside quotes is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace linkhaul
