#pragma once
// The one wording of a failure that the operating system reports, for the
// messages of every part of the program.
#include <string>

namespace linkhaul {

// The system's description of code, a GetLastError value on Windows ("Access
// is denied (system error 5)") or an errno value elsewhere ("Permission
// denied"), as one line.
std::string SystemErrorText(unsigned long code);

// The same for the failure that the calling thread saw last.
std::string LastSystemErrorText();

}  // namespace linkhaul
