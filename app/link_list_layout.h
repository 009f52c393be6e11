#pragma once
// The options window grown into the place to choose links: its size at
// first, its smallest size, and the controls of the list of links below
// the others (twips, as the rest of the layout).
#include <array>
#include <string_view>

#include "app/form_layout.h"

namespace linkhaul {

// The window opens this large; the user may resize it down to the minimum.
constexpr int kOpenClientWidthTwips = 9000;
constexpr int kOpenClientHeightTwips = 8280;
constexpr int kMinClientWidthTwips = kClientWidthTwips;
constexpr int kMinClientHeightTwips = kClientHeightTwips + 1500;
// The gap kept between the window's edges and the list.
constexpr int kEdgeTwips = 120;
// Where the classic controls that span the window end; they span it still.
constexpr int kFullWidthRightTwips = 5055;

// Window identifiers, after those of the classic controls.
enum class LinkControl : int {
  lstLinks = 130,
  cmdCheck,
  lblCount,
};

struct LinkControlLayout {
  LinkControl Id;
  std::string_view Text;
  int Left, Top, Width, Height;  // the list's width and height stretch with the window
};

// "Check" opens the quick choices, left of "Continue >>"; the count stands
// right of it; the list takes the rest of the window below.
inline constexpr std::array<LinkControlLayout, 3> kLinkControls = {{
    {LinkControl::cmdCheck, "Check", 120, 3240, 1335, 375},
    {LinkControl::lblCount, "", 3360, 3300, 1695, 255},
    {LinkControl::lstLinks, "", 120, 3720, 0, 0},
}};

// The list's columns, left to right, and their widths at 96 DPI.
inline constexpr std::array<std::string_view, 4> kLinkColumns = {"Name", "Text", "Type", "Address"};
inline constexpr std::array<int, 4> kLinkColumnWidths = {150, 150, 45, 220};

// Quick choices: menu identifiers of "Check".
enum class CheckCommand : int { All = 201, None, Invert, FirstKind = 210 };

}  // namespace linkhaul
