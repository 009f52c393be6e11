#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

#include "base/error.h"
#include "platform/host_process.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul::host {

std::string OwnProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) throw Error("Cannot find the program's own path: " + LastSystemErrorText());
    if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

}  // namespace linkhaul::host
