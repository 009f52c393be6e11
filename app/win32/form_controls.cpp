/*
 * Turns one entry of the layout table into a child window. KindOf maps the entry's kind to a
 * system window class and styles, and CreateFormControl creates the window from them without a
 * size and puts it last among its siblings.
 */
#include "app/win32/form_controls.h"

#include <string>

#include "base/error.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

struct WindowKind {
  const wchar_t* ClassName;
  DWORD Style;
  DWORD ExStyle;
};

// Every control starts a group of its own except Descending, which joins
// Ascending: arrow keys and automatic selection stay within that pair.
WindowKind KindOf(const ControlLayout& layout) {
  const DWORD group = layout.Id == Control::Descending ? 0 : WS_GROUP;
  switch (layout.Kind) {
    case ControlKind::DropDownList:
      return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | group, 0};
    case ControlKind::Frame:
      // The frame takes no focus, but Tab goes on into the controls inside.
      return {L"BUTTON", BS_GROUPBOX | group, WS_EX_CONTROLPARENT};
    case ControlKind::CheckBox:
      // The automatic styles let the button change its own state on a click, so the window only
      // has to read it.
      return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | group, 0};
    case ControlKind::OptionButton:
      return {L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP | group, 0};
    case ControlKind::Label:
      return {L"STATIC", SS_LEFT | group, 0};
    case ControlKind::TextBox:
      return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | group, WS_EX_CLIENTEDGE};
    case ControlKind::MultiLineTextBox:
      // ES_WANTRETURN keeps Enter in the box as a line break; otherwise the dialog manager would
      // take it for the default button.
      return {L"EDIT",
              ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                  group,
              WS_EX_CLIENTEDGE};
    case ControlKind::PushButton:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | group, 0};
  }
  throw Error("Unknown kind of control.");
}

}  // namespace

HWND CreateFormControl(HWND parent, const ControlLayout& layout, HINSTANCE instance) {
  const WindowKind kind = KindOf(layout);
  // For a child window the menu parameter carries the control's id, which comes back in
  // WM_COMMAND.
  const auto id = static_cast<INT_PTR>(layout.Id);
  HWND control = CreateWindowExW(kind.ExStyle, kind.ClassName, Widen(layout.Text).c_str(),
                                 WS_CHILD | WS_VISIBLE | kind.Style, 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(id),
                                 instance, nullptr);
  if (!control) {
    throw Error("The control " + std::string(layout.Name) + " could not be created: " + LastSystemErrorText() + ".");
  }
  // Tab follows the order of siblings from top to bottom, so each new control goes to the bottom.
  SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return control;
}

}  // namespace linkhaul
