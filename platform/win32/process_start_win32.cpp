#include <windows.h>

#include <string>

#include "base/command_line.h"
#include "base/error.h"
#include "platform/process_start.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {

// The system finds the program at the beginning of the text itself; the new
// program comes up minimized and nobody waits for it.
void StartProcess(const std::string& commandLine) {
  if (SplitCommandLine(commandLine).front().empty()) {
    throw Error("Cannot start \"" + commandLine + "\": no program is named");
  }
  std::wstring buffer = Widen(commandLine);  // CreateProcessW may write into the command line
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    throw Error("Cannot start \"" + commandLine + "\": " + LastSystemErrorText());
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace linkhaul
