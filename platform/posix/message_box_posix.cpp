#include <cstdio>

#include "platform/message_box.h"

namespace linkhaul {

// No desktop to show it on: the user sees it where a console program would.
void ShowMessageBox(std::string_view text, std::string_view title, unsigned) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
               text.data());
}

}  // namespace linkhaul
