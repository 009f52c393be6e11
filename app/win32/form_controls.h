#pragma once
// One control of the options window as a child window of the system's
// standard classes.
#include <windows.h>

#include "app/form_layout.h"

namespace linkhaul {

// Creates the control, not yet placed or sized (Layout does that), behind
// its existing siblings so that creation order is tab order. Throws
// linkhaul::Error when the system refuses it.
HWND CreateFormControl(HWND parent, const ControlLayout& layout, HINSTANCE instance);

}  // namespace linkhaul
