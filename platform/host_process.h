#pragma once
// The native messaging host's process: its own program file, its standard
// streams, and starting Linkhaul so that it outlives the host.
#include <string>

namespace linkhaul::host {

// The full path of the running program. Throws linkhaul::Error.
std::string OwnProgramPath();

// Standard input and output carry bytes untranslated (no CR LF on Windows).
void UseBinaryStandardStreams();

// Whether standard input is a console or terminal: a person started the
// program by hand rather than a browser.
bool StandardInputIsTerminal();

// Starts the program named at the beginning of commandLine (Windows rules:
// a quoted name runs to the closing quote) in workingFolder, without
// waiting, without handing it this process's handles or standard streams,
// and outside the browser's job where the system allows, so that it lives
// on when the browser ends the host. Throws linkhaul::Error when it cannot.
void StartDetached(const std::string& commandLine, const std::string& workingFolder);

}  // namespace linkhaul::host
