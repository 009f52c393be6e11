#include <windows.h>

#include "platform/message_box.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {

void ShowMessageBox(std::string_view text, std::string_view title, unsigned style) {
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(title).c_str(), style);
}

}  // namespace linkhaul
