#include <windows.h>

#include <string>

#include "platform/message_box.h"

namespace linkhaul {

void ShowMessageBox(std::string_view text, std::string_view title, unsigned style) {
  const std::string textZ(text);
  const std::string titleZ(title);
  MessageBoxA(nullptr, textZ.c_str(), titleZ.c_str(), style);
}

}  // namespace linkhaul
