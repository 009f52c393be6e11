#include "platform/system_code_page.h"

#include "platform/win32/wide_text.h"

namespace linkhaul {

std::string FromSystemCodePage(std::string_view bytes) { return Narrow(WidenAnsi(bytes)); }

std::optional<std::string> ToSystemCodePage(std::string_view utf8) {
  std::string bytes;
  if (!NarrowAnsi(Widen(utf8), bytes)) return std::nullopt;
  return bytes;
}

std::string SystemCodePageName() { return "code page " + std::to_string(AnsiCodePage()); }

}  // namespace linkhaul
