#pragma once
// The window's real DPI, with the calls that newer Windows versions add
// looked up at run time so the program still starts on older ones.
#include <windows.h>

namespace linkhaul {

// Dots per inch of the monitor the window is on (the system's DPI where the
// system cannot tell per window).
int WindowDpi(HWND window);

// Outer size of a window whose client area is width x height pixels.
SIZE OuterSizeForClient(int width, int height, DWORD style, DWORD exStyle, int dpi);

}  // namespace linkhaul
