#include "platform/system_error.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace linkhaul {

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer ? buffer : L"", buffer ? length : 0);
  LocalFree(buffer);
  // The system's texts end in a period and a line break: one line here.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.')) {
    text.pop_back();
  }
  const std::string number = "system error " + std::to_string(code);
  return text.empty() ? number : Narrow(text) + " (" + number + ")";
}

std::string LastSystemErrorText() { return SystemErrorText(GetLastError()); }

}  // namespace linkhaul
