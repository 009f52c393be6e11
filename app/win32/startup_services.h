#pragma once
// The system's services for the start-up logic: the keyboard hook, the
// settings file, the capture, message boxes and the process's own facts.
#include "app/startup_form.h"

namespace linkhaul {

StartupServices MakeStartupServices();

// The folder that holds the program file, without a trailing backslash.
std::string ProgramFolder();

}  // namespace linkhaul
