#pragma once
// The options window's layout: every control with its kind, starting text,
// place and size in twips, and tab index. The window builds itself from this
// table; nothing here depends on a window system.
#include <array>
#include <cstddef>
#include <string_view>

namespace linkhaul {

constexpr std::string_view kWindowCaption = "Linkhaul v1.32 by quorvin";
constexpr int kClientWidthTwips = 5190;
constexpr int kClientHeightTwips = 3720;

// Caption that the load gives the instruction label FilterHelp.
constexpr std::string_view kFilterHelp = "Apply filter. Use space for AND.  Use semicolon for OR.";

// The controls; the values are their window identifiers.
enum class Control : int {
  ManagerList = 101,
  SortFrame,
  ByExtension,
  Ascending,
  Descending,
  IgnoreListLabel,
  IgnoreListBox,
  FilterHelp,
  SearchBox,
  ContinueButton,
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
  bool InFrame;  // a child of SortFrame
};

// Ordered by tab index, which is also the order of the windows front to
// back: the Tab key follows it. The out-of-view controls (top beyond the
// client height) are meant to take the focus with the Tab key too.
inline constexpr std::array<ControlLayout, 17> kWindowControls = {{
    {Control::SearchBox, "SearchBox", ControlKind::TextBox, "", 120, 2760, 4935, 345, 0, false},
    {Control::Add, "Add", ControlKind::PushButton, "Add 1 URL", 1920, 4800, 1695, 615, 1, false},
    {Control::ContinueButton, "ContinueButton", ControlKind::PushButton, "Continue >>", 1920, 3240, 1335, 375, 2, false},
    {Control::Exit, "Exit", ControlKind::PushButton, "Exit", 3720, 4920, 1095, 375, 3, false},
    {Control::AddAll, "AddAll", ControlKind::PushButton, "Add All URLs", 120, 4800, 1695, 615, 4, false},
    {Control::Text1, "Text1", ControlKind::MultiLineTextBox, "Text1", 120, 5520, 7815, 1095, 5, false},
    {Control::Text2, "Text2", ControlKind::MultiLineTextBox, "Text2", 120, 6600, 7815, 735, 6, false},
    {Control::Text3, "Text3", ControlKind::MultiLineTextBox, "Text3", 120, 7320, 7815, 735, 7, false},
    {Control::Text4, "Text4", ControlKind::TextBox, "Text4", 120, 4320, 3855, 375, 8, false},
    {Control::FilterHelp, "FilterHelp", ControlKind::Label, "", 120, 2400, 4935, 375, 9, false},
    {Control::SortFrame, "SortFrame", ControlKind::Frame, "Sort Links", 120, 600, 4935, 855, 10, false},
    {Control::ByExtension, "ByExtension", ControlKind::CheckBox, "By Extension?", 120, 360, 1335, 195, 11, true},
    {Control::Ascending, "Ascending", ControlKind::OptionButton, "Ascending", 3360, 840, 1095, 255, 12, false},
    {Control::Descending, "Descending", ControlKind::OptionButton, "Descending", 3360, 1080, 1335, 255, 13, false},
    {Control::ManagerList, "ManagerList", ControlKind::DropDownList, "", 120, 120, 4935, 315, 14, false},
    {Control::IgnoreListBox, "IgnoreListBox", ControlKind::TextBox, "", 120, 1920, 4935, 375, 15, false},
    {Control::IgnoreListLabel, "IgnoreListLabel", ControlKind::Label,
     "File ignore list.  Separate each extension with a semicolon \";\"", 120, 1560, 4935, 375, 16, false},
}};

constexpr bool InTabOrder(const std::array<ControlLayout, 17>& controls) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].TabIndex != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(InTabOrder(kWindowControls), "the window creates its controls in this order");

// Twips (1/1440 inch) in pixels at dpi dots per inch, rounded to nearest.
constexpr int TwipsToPixels(int twips, int dpi) {
  const long long scaled = static_cast<long long>(twips) * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

}  // namespace linkhaul
