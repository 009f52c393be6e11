#include "platform/win32/status_text.h"

#include <cstdio>

namespace linkhaul {

std::string StatusText(HRESULT status) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(status));
  return text;
}

}  // namespace linkhaul
