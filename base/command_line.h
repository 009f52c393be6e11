#pragma once
// Command-line text, all of it in one place. Two readings exist, each for
// its own side of a start:
// - Linkhaul reads its own arguments with GetArg: separated by spaces only,
//   a double quote groups and is never part of an argument. The browser's
//   command is written for that reading.
// - A program Linkhaul starts (GetRight) reads its command line by the C
//   run-time's rules (SplitCommandLine); QuoteArgument writes one argument
//   that survives them.
// SkipProgramName and JoinArguments make the argument string GetArg reads,
// from the process's command line (Windows) or from argv (POSIX).
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

// The n-th argument (from 1) without quotes; empty when there is none.
std::string GetArg(long n, std::string_view text);

// The text after the program name, skipped by the Windows rules (a quoted
// name runs to the next quote, an unquoted one to the first space or tab),
// and after the blanks that follow it. The rest is returned untouched.
std::string_view SkipProgramName(std::string_view commandLine);

// argv[1..] joined with single spaces, each argument holding a space
// enclosed in double quotes, so GetArg gives the same arguments back.
std::string JoinArguments(int argc, const char* const* argv);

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
