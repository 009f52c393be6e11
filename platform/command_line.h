#pragma once
// The process's own argument string.
#include <string>

namespace linkhaul {

// This process's argument string (the command line after the program's
// name): on Windows from the system's command line (GetCommandLineW), on
// POSIX rebuilt from argv with JoinArguments (base/command_line.h).
std::string ProcessArgumentString(int argc, const char* const* argv);

}  // namespace linkhaul
