/*
 * Writes one line to standard error, as UTF-16 on a console and as the unchanged bytes elsewhere.
 */
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console_text.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {

void WriteErrorLine(std::string_view text) {
  const std::string line = std::string(text) + "\n";
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails for a file or pipe, so redirected output skips to fwrite, as does a
  // failed console write.
  if (error != INVALID_HANDLE_VALUE && error != nullptr && GetConsoleMode(error, &mode)) {
    const std::wstring wide = Widen(line);
    DWORD written = 0;
    if (WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace linkhaul
