#include <windows.h>

#include "platform/command_line.h"
#include "platform/win32/wide_text.h"
#include "base/command_line.h"

namespace linkhaul {

// The command line exactly as the browser wrote it: the C runtime's split of
// argv would lose the quoting that GetArg reads itself. Blanks and quotes
// are the same bytes in UTF-8, so the rules apply to it unchanged.
std::string ProcessArgumentString(int, const char* const*) {
  const wchar_t* commandLine = GetCommandLineW();
  return std::string(SkipProgramName(Narrow(commandLine ? commandLine : L"")));
}

}  // namespace linkhaul
