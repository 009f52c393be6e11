#pragma once
// A modal message box: MessageBoxW on Windows; title and text on standard
// error elsewhere.
#include <string_view>

namespace linkhaul {

// Exclamation-mark icon and a single OK button.
constexpr unsigned kMessageExclamationOk = 48;

void ShowMessageBox(std::string_view text, std::string_view title, unsigned style = kMessageExclamationOk);

}  // namespace linkhaul
