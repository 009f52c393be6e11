#include <windows.h>

#include "platform/command_line.h"
#include "text/command_line.h"

namespace linkhaul {

// The command line exactly as the browser wrote it: the C runtime's split of
// argv would lose the quoting that GetArg reads itself.
std::string ProcessArgumentString(int, const char* const*) {
  const char* commandLine = GetCommandLineA();
  return std::string(SkipProgramName(commandLine ? commandLine : ""));
}

}  // namespace linkhaul
