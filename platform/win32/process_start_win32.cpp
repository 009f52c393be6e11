#include <windows.h>

#include <string>
#include <vector>

#include "text/command_line.h"
#include "platform/error.h"
#include "platform/process_start.h"
#include "platform/win32/system_message.h"

namespace linkhaul {

// The system finds the program at the beginning of the text itself; the new
// program comes up minimized and nobody waits for it.
void StartProcess(const std::string& commandLine) {
  if (SplitCommandLine(commandLine).front().empty()) {
    throw Error("Cannot start \"" + commandLine + "\": no program is named");
  }
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');  // CreateProcessA may write into the command line
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    const DWORD error = GetLastError();
    throw Error("Cannot start \"" + commandLine + "\": " + SystemMessage(error));
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace linkhaul
