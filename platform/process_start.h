#pragma once
// Starting another program from one command-line text, without waiting.
#include <string>

namespace linkhaul {

// Starts the program named at the beginning of commandLine (Windows rules:
// a quoted name runs to the closing quote) with the rest as its arguments,
// shown minimized. Neither waits for it nor keeps its process. Throws
// linkhaul::Error when no program is named or it cannot be started.
void StartProcess(const std::string& commandLine);

}  // namespace linkhaul
