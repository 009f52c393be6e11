#pragma once
// Starting another program from one command-line text, without waiting.
// The one place where either program starts another: Linkhaul starts
// GetRight, the native messaging host starts Linkhaul.
#include <string>

namespace linkhaul {

struct StartOptions {
  // The new program's current folder; empty keeps this process's.
  std::string workingFolder;
  // Its first window comes up minimized (Windows).
  bool minimized = false;
  // It lives on when this process and whoever started it end: outside the
  // browser's job where the system allows (Windows), in a session of its
  // own with standard input and output on /dev/null (POSIX).
  bool detached = false;
};

// Starts the program named at the beginning of commandLine (Windows rules:
// a quoted name runs to the closing quote) with the rest as its arguments.
// No shell sees the text, the new program gets none of this process's
// handles, and nobody waits for it or keeps its process. Throws
// linkhaul::Error ("Cannot start "program": reason") when no program is
// named or it cannot be started.
void StartProcess(const std::string& commandLine, const StartOptions& options = {});

}  // namespace linkhaul
