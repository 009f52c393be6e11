#pragma once
// The options window's layout: every control with its kind, starting text,
// place and size in twips, and tab index. The window builds itself from this
// table; nothing here depends on a window system.
#include <array>
#include <string_view>

namespace linkhaul {

constexpr std::string_view kFormCaption = "Linkhaul v1.32 by quorvin";
constexpr int kClientWidthTwips = 5190;
constexpr int kClientHeightTwips = 3720;

// Caption that the load gives the instruction label lblDesp.
constexpr std::string_view kFilterHelp = "Apply filter. Use space for AND.  Use semicolon for OR.";

// The controls; the values are their window identifiers.
enum class Control : int {
  cmbDM = 101,
  frSort,
  ckExtension,
  opAscend,
  opDescend,
  Label1,
  txtIgnoreList,
  lblDesp,
  txtSchStr,
  cmdContinue,
  Text4,
  AddAll,
  Add,
  Exit,
  Text1,
  Text2,
  Text3,
};

enum class ControlKind { DropDownList, Frame, CheckBox, OptionButton, Label, TextBox, MultiLineTextBox, PushButton };

struct ControlLayout {
  Control Id;
  std::string_view Name;
  ControlKind Kind;
  std::string_view Text;
  // Twips, relative to the client area, or to the frame for a control in one.
  int Left, Top, Width, Height;
  int TabIndex;
  bool InFrame;  // a child of frSort
};

// Ordered by tab index, which is also the order of the windows in front to
// back: the Tab key follows it.
extern const std::array<ControlLayout, 17> kFormControls;

// Twips (1/1440 inch) in pixels at dpi dots per inch, rounded to nearest.
constexpr int TwipsToPixels(int twips, int dpi) {
  const long long scaled = static_cast<long long>(twips) * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

}  // namespace linkhaul
