#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

#include "base/command_line.h"
#include "base/error.h"
#include "platform/host_process.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul::host {
namespace {

bool Create(const std::wstring& program, std::wstring commandLine, const std::wstring& folder, DWORD flags) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // No handles are inherited: the browser's pipes must close when the host ends.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

std::string OwnProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) throw Error("Cannot find the program's own path: " + SystemErrorText(GetLastError()));
    if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

// Firefox runs its hosts in a job that ends every process in it when the
// host ends; a program started away from the job lives on. Where the job
// allows no breaking away, the start is tried once more inside it.
void StartDetached(const std::string& commandLine, const std::string& workingFolder) {
  const std::string program = SplitCommandLine(commandLine).front();
  if (program.empty()) throw Error("Cannot start \"" + commandLine + "\": no program is named");
  const std::wstring wideProgram = Widen(program);
  const std::wstring wideLine = Widen(commandLine);
  const std::wstring wideFolder = Widen(workingFolder);
  if (Create(wideProgram, wideLine, wideFolder, CREATE_BREAKAWAY_FROM_JOB)) return;
  DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && Create(wideProgram, wideLine, wideFolder, 0)) return;
  if (error == ERROR_ACCESS_DENIED) error = GetLastError();
  throw Error("Cannot start \"" + program + "\": " + SystemErrorText(error));
}

}  // namespace linkhaul::host
