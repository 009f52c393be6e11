#include <windows.h>

#include <string>

#include "base/command_line.h"
#include "base/error.h"
#include "platform/process_start.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

// The system finds the program at the beginning of the text itself, by the
// same rules, and also where a setting names it unquoted with spaces.
bool Create(const std::string& commandLine, const std::wstring& folder, bool minimized, DWORD flags) {
  std::wstring buffer = Widen(commandLine);  // CreateProcessW may write into the command line
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (minimized) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
  }
  PROCESS_INFORMATION process{};
  // No handles are inherited: the browser's pipes must close when the host ends.
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, flags, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

// Firefox runs its hosts in a job that ends every process in it when the
// host ends; a program started away from the job lives on. Where the job
// allows no breaking away, the start is tried once more inside it.
void StartProcess(const std::string& commandLine, const StartOptions& options) {
  const std::string program = SplitCommandLine(commandLine).front();
  if (program.empty()) throw Error("Cannot start \"" + commandLine + "\": no program is named");
  const std::wstring folder = Widen(options.workingFolder);
  const DWORD flags = options.detached ? CREATE_BREAKAWAY_FROM_JOB : 0;
  if (Create(commandLine, folder, options.minimized, flags)) return;
  DWORD error = GetLastError();
  if (options.detached && error == ERROR_ACCESS_DENIED) {
    if (Create(commandLine, folder, options.minimized, 0)) return;
    error = GetLastError();
  }
  throw Error("Cannot start \"" + program + "\": " + SystemErrorText(error));
}

}  // namespace linkhaul
