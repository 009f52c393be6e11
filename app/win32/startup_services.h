#pragma once
// The system's services for the start-up logic: the keyboard hook, the
// settings file, the capture, message boxes and the process's own facts.
#include <windows.h>

#include "app/startup_form.h"

namespace linkhaul {

// window receives kManagersFoundMessage with the check's answer.
StartupServices MakeStartupServices(HWND window);

// lParam: a std::vector<std::string>* the receiver deletes.
constexpr UINT kManagersFoundMessage = WM_APP + 2;

// The folder that holds the program file, without a trailing backslash.
std::string ProgramFolder();

}  // namespace linkhaul
