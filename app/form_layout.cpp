#include "app/form_layout.h"

namespace linkhaul {

// Tab indices 0 to 16. The out-of-view controls (top beyond the client
// height) still take the focus with the Tab key, as they always have.
const std::array<ControlLayout, 17> kFormControls = {{
    {Control::txtSchStr, "txtSchStr", ControlKind::TextBox, "", 120, 2760, 4935, 345, 0, false},
    {Control::Add, "Add", ControlKind::PushButton, "Add 1 URL", 1920, 4800, 1695, 615, 1, false},
    {Control::cmdContinue, "cmdContinue", ControlKind::PushButton, "Continue >>", 1920, 3240, 1335, 375, 2, false},
    {Control::Exit, "Exit", ControlKind::PushButton, "Exit", 3720, 4920, 1095, 375, 3, false},
    {Control::AddAll, "AddAll", ControlKind::PushButton, "Add All URLs", 120, 4800, 1695, 615, 4, false},
    {Control::Text1, "Text1", ControlKind::MultiLineTextBox, "Text1", 120, 5520, 7815, 1095, 5, false},
    {Control::Text2, "Text2", ControlKind::MultiLineTextBox, "Text2", 120, 6600, 7815, 735, 6, false},
    {Control::Text3, "Text3", ControlKind::MultiLineTextBox, "Text3", 120, 7320, 7815, 735, 7, false},
    {Control::Text4, "Text4", ControlKind::TextBox, "Text4", 120, 4320, 3855, 375, 8, false},
    {Control::lblDesp, "lblDesp", ControlKind::Label, "", 120, 2400, 4935, 375, 9, false},
    {Control::frSort, "frSort", ControlKind::Frame, "Sort Links", 120, 600, 4935, 855, 10, false},
    {Control::ckExtension, "ckExtension", ControlKind::CheckBox, "By Extension?", 120, 360, 1335, 195, 11, true},
    {Control::opAscend, "opAscend", ControlKind::OptionButton, "Ascending", 3360, 840, 1095, 255, 12, false},
    {Control::opDescend, "opDescend", ControlKind::OptionButton, "Descending", 3360, 1080, 1335, 255, 13, false},
    {Control::cmbDM, "cmbDM", ControlKind::DropDownList, "", 120, 120, 4935, 315, 14, false},
    {Control::txtIgnoreList, "txtIgnoreList", ControlKind::TextBox, "", 120, 1920, 4935, 375, 15, false},
    {Control::Label1, "Label1", ControlKind::Label,
     "File ignore list.  Separate each extension with a semicolon \";\"", 120, 1560, 4935, 375, 16, false},
}};

}  // namespace linkhaul
