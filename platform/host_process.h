#pragma once
// The native messaging host's process: its own program file and its
// standard streams. It starts Linkhaul through platform/process_start.h.
#include <string>

namespace linkhaul::host {

// The full path of the running program. Throws linkhaul::Error.
std::string OwnProgramPath();

// Standard input and output carry bytes untranslated (no CR LF on Windows).
void UseBinaryStandardStreams();

// Whether standard input is a console or terminal: a person started the
// program by hand rather than a browser.
bool StandardInputIsTerminal();

}  // namespace linkhaul::host
