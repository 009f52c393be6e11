#pragma once
// What the program makes of one key event reported by the keyboard watcher.
#include <string>

namespace linkhaul {

// Virtual-key codes of the left and right Shift and Ctrl keys.
constexpr long kKeyLeftShift = 160;
constexpr long kKeyRightShift = 161;
constexpr long kKeyLeftControl = 162;
constexpr long kKeyRightControl = 163;

// True for the four keys that ask for the options window.
constexpr bool IsModifierKey(long keyCode) {
  return keyCode >= kKeyLeftShift && keyCode <= kKeyRightControl;
}

// The trace line of a key event: "Pressed: 160. Param: 256".
std::string KeyTraceText(long keyCode, long param);

}  // namespace linkhaul
