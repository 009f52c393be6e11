#pragma once
// The argument string: the process command line after the program's name.
#include <string>
#include <string_view>

namespace linkhaul {

// The text after the program name, skipped by the Windows rules (a quoted
// name runs to the next quote, an unquoted one to the first space or tab),
// and after the blanks that follow it. The rest is returned untouched.
std::string_view SkipProgramName(std::string_view commandLine);

// argv[1..] joined with single spaces, each argument holding a space
// enclosed in double quotes, so GetArg gives the same arguments back.
std::string JoinArguments(int argc, const char* const* argv);

// This process's argument string: on Windows from GetCommandLineA, on POSIX
// rebuilt from argv with JoinArguments.
std::string ProcessArgumentString(int argc, const char* const* argv);

}  // namespace linkhaul
