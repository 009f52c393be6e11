/*
 * Implements the form's view as a real window. The constructor registers the class, creates the
 * window and its controls, and sizes and centres it; RunMessageLoop then feeds messages to
 * WindowProc, which passes them to HandleMessage. Commands, list notices and timer ticks become
 * calls on the attached form, and the form answers through the view methods near the end. window_
 * is the shared sign of life: it is null until creation has returned and again after WM_NCDESTROY.
 * dpi_ is the scale for placing controls and must change through Layout, which also renews the
 * font and column widths.
 */
#include "app/win32/startup_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/layout_numbers.h"
#include "app/manager_names.h"
#include "app/startup_form.h"
#include "app/win32/startup_services.h"
#include "app/win32/dpi.h"
#include "app/win32/form_controls.h"
#include "app/win32/resource_ids.h"
#include "base/error.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

// Resizable: the list of links takes whatever room the user gives it.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kWindowExStyle = 0;
constexpr UINT_PTR kLaunchTimerId = 1;
// Sent by FrameProc when the frame is double-clicked, so the event takes the same path as the
// window's other messages.
constexpr UINT kFrameDoubleClick = WM_APP + 1;
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED
constexpr UINT_PTR kSubclassId = 1;
constexpr int kFontPoints = 8;

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                                    LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour is passed as a brush by adding 1 to its index, which keeps index 0 apart from
  // a null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kWindowClassName;
  // A class already registered is accepted, so a second window in the same process can use it.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw Error("The window class could not be registered: " + LastSystemErrorText() + ".");
  }
}

// Where the window first appears: the middle of the primary work area.
POINT CentredOrigin(SIZE size) {
  // The whole screen serves as the area if the work area cannot be read. In a work area of 1920 x
  // 1040 at the origin, a window of 800 x 600 lands at 560, 220.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return POINT{area.left + (area.right - area.left - size.cx) / 2, area.top + (area.bottom - area.top - size.cy) / 2};
}

// Check boxes, option buttons and group boxes share the class Button, so the type bits of the
// style must be tested as well. The default type counts too, because the dialog manager gives it
// to a push button that has the focus.
bool IsPushButton(HWND control) {
  wchar_t className[16] = {};
  GetClassNameW(control, className, 16);
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return lstrcmpiW(className, L"Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Gives a drop-down list's closed box the height wanted through the height
// of its selection field. The field height set and the one read back need
// not agree, so the correction is applied to the value set, twice at most.
void FitClosedHeight(HWND list, int wanted) {
  // Index -1 addresses the selection field rather than an entry of the list.
  auto field = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int attempt = 0; attempt < 2; ++attempt) {
    RECT closed{};
    GetWindowRect(list, &closed);
    const int error = wanted - (closed.bottom - closed.top);
    if (error == 0 || field + error <= 0) return;
    // With 21 wanted, a closed box of 24 and a field of 18, the error is -3 and the field becomes
    // 15. The second pass measures the result and corrects what is left.
    field += error;
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

}  // namespace

void SetTopMost(HWND window, bool onTop) {
  // SWP_SHOWWINDOW makes this call show the window too, so ShowTopMost needs no separate call for
  // that. The window is not activated by it.
  SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

StartupWindow::StartupWindow(HINSTANCE instance) {
  RegisterWindowClass(instance, WindowProc);
  // The last argument gives WindowProc the object. window_ is assigned only when the call returns,
  // so messages sent during creation get the system's default handling.
  window_ = CreateWindowExW(kWindowExStyle, kWindowClassName, Widen(kWindowCaption).c_str(), kWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                            this);
  if (!window_) throw Error("The window could not be created: " + LastSystemErrorText() + ".");
  // Set on the window too, for whoever asks the window rather than its class.
  SendMessageW(window_, WM_SETICON, ICON_BIG, GetClassLongPtrW(window_, GCLP_HICON));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, GetClassLongPtrW(window_, GCLP_HICONSM));
  CreateControls(instance);
  const int dpi = WindowDpi(window_);
  const SIZE outer = OuterSizeForClient(TwipsToPixels(kOpenClientWidthTwips, dpi),
                                        TwipsToPixels(kOpenClientHeightTwips, dpi), kWindowStyle, kWindowExStyle, dpi);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The resize above may already have arranged the controls with the former dpi_; this sets the
  // real one, with font and column widths, and places them again.
  Layout(dpi);
  RECT rect{};
  GetWindowRect(window_, &rect);
  // Centred last, from the size the window really has.
  const POINT origin = CentredOrigin(SIZE{rect.right - rect.left, rect.bottom - rect.top});
  SetWindowPos(window_, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

StartupWindow::~StartupWindow() {
  // window_ is null once the window has been destroyed by Close or the system, so it is not
  // destroyed twice.
  if (window_) DestroyWindow(window_);
}

void StartupWindow::CreateControls(HINSTANCE instance) {
  for (std::size_t i = 0; i < kWindowControls.size(); ++i) {
    const ControlLayout& layout = kWindowControls[i];
    // The frame must stand before its inner controls in kWindowControls: Item finds its handle
    // only after it has been created.
    const HWND parent = layout.InFrame ? Item(Control::SortFrame) : window_;
    controls_[i] = CreateFormControl(parent, layout, instance);
  }
  // After the classic controls in tab order: "Check", the count, the list.
  for (std::size_t i = 0; i < kLinkControls.size(); ++i) {
    const LinkControlLayout& layout = kLinkControls[i];
    const int id = static_cast<int>(layout.Id);
    // The list creates and orders its own window; only its handle goes into the array, so Layout
    // and Arrange can treat it like the others.
    if (layout.Id == LinkControl::lstLinks) {
      links_ = std::make_unique<LinkListView>(window_, id, instance);
      linkControls_[i] = links_->Handle();
      continue;
    }
    const bool button = layout.Id == LinkControl::cmdCheck;
    linkControls_[i] = CreateWindowExW(0, button ? L"BUTTON" : L"STATIC", Widen(layout.Text).c_str(),
                                       WS_CHILD | WS_VISIBLE | WS_GROUP | (button ? BS_PUSHBUTTON | WS_TABSTOP : SS_RIGHT),
                                       0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                                       nullptr);
    if (!linkControls_[i]) throw Error("A control could not be created: " + LastSystemErrorText() + ".");
    SetWindowPos(linkControls_[i], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  const auto self = reinterpret_cast<DWORD_PTR>(this);
  // The object goes along as reference data. Procedure and id together name the subclass, and the
  // same pair removes it again.
  SetWindowSubclass(Item(Control::SortFrame), FrameProc, kSubclassId, self);
  SetWindowSubclass(Item(Control::SearchBox), SearchBoxProc, kSubclassId, self);
}

void StartupWindow::Layout(int dpi) {
  // Column widths are kept as the user left them, in the new DPI's pixels.
  const std::vector<int> widths = links_->ColumnWidths(dpi_);
  // The widths above were read with the old value, so the switch must stand between reading and
  // setting. 150 pixels at 120 DPI are 120 at 96 DPI, and become 180 at 144.
  dpi_ = dpi;
  links_->SetColumnWidths(widths, dpi_);

  LOGFONTW font{};
  // A negative height asks for the height of the characters without the leading above them. 8
  // points at 96 DPI come to 10.67, rounded to -11.
  font.lfHeight = -MulDiv(kFontPoints, dpi, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, L"MS Shell Dlg", LF_FACESIZE);
  font_.reset(CreateFontIndirectW(&font));
  // WM_SETFONT only lends the font: the controls do not own it, so font_ must hold it as long as
  // they use it. They are not redrawn here, since Arrange invalidates the window afterwards.
  for (const HWND control : controls_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  for (const HWND control : linkControls_) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
  Arrange();
}

void StartupWindow::Arrange() {
  if (!links_) return;  // still being built
  RECT clientRect{};
  GetClientRect(window_, &clientRect);
  const SIZE client{clientRect.right, clientRect.bottom};
  // Positions are worked out from the table each time, not from where the controls stand, so
  // rounding does not add up over many resizes.
  for (std::size_t i = 0; i < kWindowControls.size(); ++i) PlaceControl(controls_[i], kWindowControls[i], client);
  const int edge = TwipsToPixels(kEdgeTwips, dpi_);
  for (std::size_t i = 0; i < kLinkControls.size(); ++i) {
    const LinkControlLayout& layout = kLinkControls[i];
    const int left = TwipsToPixels(layout.Left, dpi_);
    const int top = TwipsToPixels(layout.Top, dpi_);
    int width = TwipsToPixels(layout.Width, dpi_);
    int height = TwipsToPixels(layout.Height, dpi_);
    int x = left;
    if (layout.Id == LinkControl::lstLinks) {
      // The list gets the rest of the client area. In a client 600 pixels wide, with a left side
      // of 10 and an edge of 10, it is 580 wide.
      width = client.cx - left - edge;
      height = client.cy - top - edge;
    } else if (layout.Id == LinkControl::lblCount) {
      x = client.cx - edge - width;  // kept against the right edge
    }
    // A small client area can make the remainder negative, so the size stops at 0.
    SetWindowPos(linkControls_[i], nullptr, x, top, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

// Controls that span the classic window's width span the window's; those
// placed below the classic window's bottom stay as far below the bottom.
void StartupWindow::PlaceControl(HWND control, const ControlLayout& layout, SIZE client) {
  const int left = TwipsToPixels(layout.Left, dpi_);
  int top = TwipsToPixels(layout.Top, dpi_);
  int width = TwipsToPixels(layout.Width, dpi_);
  const int height = TwipsToPixels(layout.Height, dpi_);
  // Compared in twips, where the table's sums are exact; after rounding to pixels two equal edges
  // could differ by one. Controls in the frame are placed relative to it and stay as the table has
  // them.
  if (!layout.InFrame && layout.Left + layout.Width == kFullWidthRightTwips) {
    // The margin to the right of the classic controls is kept, and the table's own width is the
    // least a control gets.
    width = std::max<int>(width, client.cx - left - TwipsToPixels(kClientWidthTwips - kFullWidthRightTwips, dpi_));
  }
  if (!layout.InFrame && layout.Top >= kClientHeightTwips) {
    // A client 100 pixels taller than the classic one moves these controls down by 100.
    top += client.cy - TwipsToPixels(kClientHeightTwips, dpi_);
  }
  // A drop-down list's window height includes its list; the closed box
  // gets the table's height through the height of its selection field.
  const int windowHeight = layout.Kind == ControlKind::DropDownList ? height * 10 : height;
  SetWindowPos(control, nullptr, left, top, width, windowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  // Comes after the placing, because it measures the closed box as the system has sized it.
  if (layout.Kind == ControlKind::DropDownList) FitClosedHeight(control, height);
}

// linkControls_ runs parallel to kLinkControls, so the index found in the table is the index of
// the handle. An id missing from the table gives null.
HWND StartupWindow::Item(LinkControl id) const {
  for (std::size_t i = 0; i < kLinkControls.size(); ++i) {
    if (kLinkControls[i].Id == id) return linkControls_[i];
  }
  return nullptr;
}

HWND StartupWindow::Item(Control id) const {
  for (std::size_t i = 0; i < kWindowControls.size(); ++i) {
    if (kWindowControls[i].Id == id) return controls_[i];
  }
  return nullptr;
}

// Ends on WM_QUIT, which WM_DESTROY posts, and also when GetMessageW reports an error with -1.
// After the window is gone window_ is null, and remaining messages skip the dialog manager.
void StartupWindow::RunMessageLoop() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The dialog manager gives the window its keyboard navigation.
    if (window_ && IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LRESULT CALLBACK StartupWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // Stored at WM_NCCREATE, so that later messages can find the object through the window.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<StartupWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // This also covers messages sent while the constructor still waits for CreateWindowExW, when
  // HandleMessage would have no window_ to work with.
  if (!self || !self->window_) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may unwind through the system's frames.
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    // Destroying the window leads to WM_DESTROY and so to the end of the message loop.
    DestroyWindow(window);
    return 0;
  }
}

LRESULT StartupWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      HandleCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kLaunchTimerId && form_) form_->TimerTick();
      return 0;
    case kManagersFoundMessage: {
      // Ownership is taken before form_ is looked at, so the vector is freed even when no form is
      // attached.
      const std::unique_ptr<std::vector<std::string>> found(reinterpret_cast<std::vector<std::string>*>(lParam));
      if (form_) form_->InstalledManagersFound(*found);
      return 0;
    }
    case kFrameDoubleClick:
      if (form_) form_->FrameDoubleClicked();
      return 0;
    case WM_ACTIVATE:
      HandleActivation(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_CLOSE:
      if (form_) {
        // The window is not destroyed here directly: the form ends its own work first and then
        // calls Close.
        form_->Closing();
      } else {
        DestroyWindow(window_);
      }
      return 0;
    case WM_NOTIFY: {
      auto& notice = *reinterpret_cast<NMHDR*>(lParam);
      // Notices from other windows, such as the list's header or tooltips, go to the default
      // handling.
      if (links_ && notice.hwndFrom == links_->Handle()) return HandleListNotice(notice);
      return DefWindowProcW(window_, message, wParam, lParam);
    }
    case WM_CONTEXTMENU:
      if (links_ && reinterpret_cast<HWND>(wParam) == links_->Handle()) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (point.x == -1 && point.y == -1) {  // from the keyboard: below the list's top left corner
          point = POINT{0, 0};
          ClientToScreen(links_->Handle(), &point);
        }
        ShowCheckMenu(point);
        return 0;
      }
      return DefWindowProcW(window_, message, wParam, lParam);
    case WM_SIZE:
      // A minimised window has no client area worth arranging for, so the controls keep their
      // places until it is restored.
      if (wParam != SIZE_MINIMIZED) Arrange();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      // The system limits the outer size, while the table gives a client size, so borders and
      // caption are added first.
      const SIZE smallest = OuterSizeForClient(TwipsToPixels(kMinClientWidthTwips, dpi_),
                                               TwipsToPixels(kMinClientHeightTwips, dpi_), kWindowStyle,
                                               kWindowExStyle, dpi_);
      limits->ptMinTrackSize = POINT{smallest.cx, smallest.cy};
      return 0;
    }
    case kDpiChanged: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      // The new DPI is in the high word. Layout comes before the move, so the WM_SIZE that the
      // move causes already arranges with the new dpi_.
      Layout(HIWORD(wParam));
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      KillTimer(window_, kLaunchTimerId);
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      // The handle is copied because the default procedure still needs it for this last message.
      // With window_ cleared, Close, StopTimer, IsHidden and the destructor leave the dead window
      // alone.
      const HWND window = window_;
      window_ = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void StartupWindow::HandleCommand(int id, int code) {
  if (!form_) return;
  // Enter outside the search box: the dialog manager asks for the default
  // button; the focused push button is the one meant.
  if (id == IDOK) {
    const HWND focus = GetFocus();
    // BM_CLICK makes the button send its own BN_CLICKED, so Enter takes the same path as the
    // mouse. With the focus elsewhere, Enter does nothing here.
    if (focus && IsChild(window_, focus) && IsPushButton(focus)) SendMessageW(focus, BM_CLICK, 0, 0);
    return;
  }
  if (code == EN_CHANGE) {
    // Other edit controls report changes too; the trace text, for one, is written by the program
    // and must not filter the list again.
    if (id == static_cast<int>(Control::SearchBox) || id == static_cast<int>(Control::IgnoreListBox)) {
      form_->FilterChanged();
    }
    return;
  }
  if (code != BN_CLICKED) return;  // menu commands come as 0 too
  if (id == static_cast<int>(LinkControl::cmdCheck)) {
    RECT button{};
    GetWindowRect(Item(LinkControl::cmdCheck), &button);
    // The menu opens below the button, at its lower left corner.
    ShowCheckMenu(POINT{button.left, button.bottom});
    return;
  }
  // The menu's ids run from All up to the last file kind: with five kinds, the last one accepted
  // is FirstKind + 4. A control handled further down must not have an id in this range, or its
  // click would be taken for a menu choice.
  if (id >= static_cast<int>(CheckCommand::All) &&
      id < static_cast<int>(CheckCommand::FirstKind) + static_cast<int>(kFileKinds.size())) {
    HandleCheckCommand(id);
    return;
  }
  switch (static_cast<Control>(id)) {
    case Control::ContinueButton:
      form_->ContinueClicked();
      break;
    case Control::Exit:
      form_->ExitClicked();
      break;
    case Control::ByExtension:
      form_->ExtensionClicked();
      break;
    case Control::Ascending:
    case Control::Descending:
      // Both buttons change their own state before this notice, so the form only reads the choices
      // again.
      form_->FilterChanged();
      break;
    default:
      break;  // "Add 1 URL" and "Add All URLs" do nothing
  }
}

LRESULT StartupWindow::HandleListNotice(NMHDR& notice) {
  if (!form_) return 0;
  switch (notice.code) {
    case LVN_GETDISPINFOW:
      // The rows are read from the picker at the moment of drawing, which is why a changed check
      // needs only a redraw.
      LinkListView::FillItem(*reinterpret_cast<NMLVDISPINFOW*>(&notice), form_->Picker());
      return 0;
    case NM_CLICK: {
      const auto& click = *reinterpret_cast<NMITEMACTIVATE*>(&notice);
      const int row = links_->CheckBoxAt(click.ptAction);
      // The list holds no check states itself, so a click on a box changes nothing until the
      // picker is told. A click elsewhere in the row only selects.
      if (row >= 0) form_->ToggleRows({static_cast<std::size_t>(row)});
      return 0;
    }
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<NMLVKEYDOWN*>(&notice)->wVKey;
      if (key == VK_SPACE) {
        // Space acts on the whole selection, not only on the row with the focus.
        form_->ToggleRows(links_->SelectedRows());
      } else if (key == VK_DELETE) {
        form_->UncheckRows(links_->SelectedRows());
      } else if (key == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
        // The high bit of the key state means that Ctrl is down; the low bit would only tell its
        // toggle state.
        links_->SelectAll();
      }
      return 0;
    }
    default:
      return 0;
  }
}

void StartupWindow::ShowCheckMenu(POINT screen) {
  const HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(CheckCommand::All), L"&All");
  AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(CheckCommand::None), L"&None");
  AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(CheckCommand::Invert), L"&Invert");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (std::size_t i = 0; i < kFileKinds.size(); ++i) {
    // The position in kFileKinds is coded into the id, and HandleCheckCommand takes it out again:
    // the entry for index 2 has the id FirstKind + 2.
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(CheckCommand::FirstKind) + i,
                Widen("Only " + std::string(KindName(kFileKinds[i]))).c_str());
  }
  // The choice comes back as a WM_COMMAND with code 0, which HandleCommand treats like a click, so
  // the menu can be destroyed right after this call.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_, nullptr);
  DestroyMenu(menu);
}

void StartupWindow::HandleCheckCommand(int id) {
  switch (static_cast<CheckCommand>(id)) {
    case CheckCommand::All:
      form_->CheckShown(StartupForm::Choice::All);
      return;
    case CheckCommand::None:
      form_->CheckShown(StartupForm::Choice::None);
      return;
    case CheckCommand::Invert:
      form_->CheckShown(StartupForm::Choice::Invert);
      return;
    default:
      // The index is in range only because HandleCommand has checked the id; another caller would
      // have to check it too.
      form_->CheckKind(kFileKinds[static_cast<std::size_t>(id - static_cast<int>(CheckCommand::FirstKind))]);
      return;
  }
}

// The focus comes back to where it was, or to the first control in tab order.
void StartupWindow::HandleActivation(bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    // A focus outside this window is not remembered, so the next activation then starts at the
    // first control.
    lastFocus_ = focus && IsChild(window_, focus) ? focus : nullptr;
    return;
  }
  // The remembered control may have been destroyed meanwhile, hence the test with IsWindow.
  HWND target = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : GetNextDlgTabItem(window_, nullptr, FALSE);
  if (target) SetFocus(target);
}

LRESULT CALLBACK StartupWindow::FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
  auto* window = reinterpret_cast<StartupWindow*>(self);
  switch (message) {
    case WM_NCHITTEST: {
      // The option buttons lie in front of the frame: the mouse reaches them
      // first. Anywhere else the frame takes it (a group box normally lets
      // it through).
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The walk covers the siblings that come after the frame in z-order. Where a visible one
      // contains the point, HTTRANSPARENT passes the mouse on to it; HTCLIENT elsewhere is what
      // brings the double click to this procedure.
      for (HWND sibling = GetWindow(frame, GW_HWNDNEXT); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT rect{};
        if (IsWindowVisible(sibling) && GetWindowRect(sibling, &rect) && PtInRect(&rect, point)) {
          return HTTRANSPARENT;
        }
      }
      return HTCLIENT;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return 0;  // a frame neither takes the focus nor acts on a click
    case WM_LBUTTONDBLCLK:
      // Sent through the window rather than straight to the form, so that WindowProc's catch and
      // the test of form_ apply to it.
      SendMessageW(window->window_, kFrameDoubleClick, 0, 0);
      return 0;
    case WM_COMMAND:
      // The check box inside reports to the frame; the window handles it.
      return SendMessageW(window->window_, message, wParam, lParam);
    case WM_NCDESTROY:
      // The subclass is taken off with the last message the frame gets, and that message still
      // goes on to the original procedure.
      RemoveWindowSubclass(frame, FrameProc, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(frame, message, wParam, lParam);
}

LRESULT CALLBACK StartupWindow::SearchBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) {
  auto* window = reinterpret_cast<StartupWindow*>(self);
  // The dialog manager takes Enter's key-down and asks for the default button, which HandleCommand
  // ignores while an edit box has the focus. The key-up still arrives here and starts the run.
  if (message == WM_KEYUP && window->form_) {
    window->form_->SearchKeyUp(static_cast<int>(wParam));
    // The call may have ended the program and destroyed this box, so nothing after it touches the
    // box.
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, SearchBoxProc, kSubclassId);
  return DefSubclassProc(box, message, wParam, lParam);
}

void StartupWindow::Hide() { ShowWindow(window_, SW_HIDE); }

// A destroyed window counts as hidden.
bool StartupWindow::IsHidden() const { return !window_ || !IsWindowVisible(window_); }

void StartupWindow::ShowTopMost() { SetTopMost(window_, true); }

void StartupWindow::Close() {
  // WM_DESTROY and WM_NCDESTROY are handled before DestroyWindow returns, so window_ is null
  // afterwards and a second call does nothing.
  if (window_) DestroyWindow(window_);
}

void StartupWindow::StartTimer(unsigned intervalMs) { SetTimer(window_, kLaunchTimerId, intervalMs, nullptr); }

void StartupWindow::StopTimer() {
  if (window_) KillTimer(window_, kLaunchTimerId);
}

void StartupWindow::AddManager(std::string_view name) {
  const std::wstring entry = Widen(name);
  SendMessageW(Item(Control::ManagerList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

void StartupWindow::ClearManagers() { SendMessageW(Item(Control::ManagerList), CB_RESETCONTENT, 0, 0); }

// The list's own search ignores letter case; manager names must match exactly.
LRESULT StartupWindow::IndexOfManager(std::string_view name) const {
  const HWND list = Item(Control::ManagerList);
  const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Compared in the form EntryOf returns, the same one CurrentManager gives the form.
    if (EntryOf(list, i) == name) return i;
  }
  return CB_ERR;
}

void StartupWindow::SelectManager(std::string_view name) {
  const LRESULT index = IndexOfManager(name);
  // A name that is not in the list leaves the current entry as it is.
  if (index != CB_ERR) SendMessageW(Item(Control::ManagerList), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The entry is replaced by one with the mark, in the same place; the
// current entry stays current.
void StartupWindow::MarkInstalled(std::string_view name) {
  const HWND list = Item(Control::ManagerList);
  const LRESULT index = IndexOfManager(name);
  if (index == CB_ERR) return;
  // Read before the deletion, because deleting the current entry leaves the list with none
  // selected.
  const bool current = SendMessageW(list, CB_GETCURSEL, 0, 0) == index;
  const std::wstring entry = Widen(std::string(name) + std::string(kInstalledMark));
  SendMessageW(list, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  // Inserting at an index keeps the place even in a sorted list, whereas CB_ADDSTRING would choose
  // one itself.
  SendMessageW(list, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.c_str()));
  if (current) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string StartupWindow::CurrentManager() const {
  const HWND list = Item(Control::ManagerList);
  const auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // With nothing selected the result is an empty string.
  return index == CB_ERR ? std::string() : EntryOf(list, index);
}

std::string StartupWindow::EntryOf(HWND list, LRESULT index) {
  const auto length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  // The length leaves out the terminator that CB_GETLBTEXT writes: an entry of 7 characters needs
  // 8 places and is cut back to 7 afterwards.
  std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.data()));
  entry.resize(static_cast<std::size_t>(length));
  return std::string(ManagerOfEntry(Narrow(entry)));
}

void StartupWindow::SetIgnoreListText(std::string_view text) { SetText(Item(Control::IgnoreListBox), text); }

std::string StartupWindow::IgnoreListText() const { return TextOf(Item(Control::IgnoreListBox)); }

std::string StartupWindow::SearchText() const { return TextOf(Item(Control::SearchBox)); }

void StartupWindow::FocusSearch() { SetFocus(Item(Control::SearchBox)); }

void StartupWindow::SetDescription(std::string_view text) { SetText(Item(Control::FilterHelp), text); }

void StartupWindow::SetTrace(std::string_view text) { SetText(Item(Control::Text4), text); }

bool StartupWindow::ExtensionChecked() const { return IsChecked(Item(Control::ByExtension)); }

void StartupWindow::SetExtensionChecked(bool checked) { SetChecked(Item(Control::ByExtension), checked); }

bool StartupWindow::AscendSelected() const { return IsChecked(Item(Control::Ascending)); }

void StartupWindow::SetAscendSelected(bool selected) { SetChecked(Item(Control::Ascending), selected); }

bool StartupWindow::DescendSelected() const { return IsChecked(Item(Control::Descending)); }

void StartupWindow::SetDescendSelected(bool selected) { SetChecked(Item(Control::Descending), selected); }

void StartupWindow::ShowLinkRows(std::size_t rowCount) { links_->SetRows(rowCount); }

void StartupWindow::RedrawLinkRows() { links_->Redraw(); }

void StartupWindow::SetLinkCount(std::string_view text) { SetText(Item(LinkControl::lblCount), text); }

// A saved place is taken only while some monitor shows it.
void StartupWindow::RestoreLayout(const WindowLayout& layout) {
  if (const auto place = SplitNumbers(layout.Window, 4)) {
    // The text holds left, top, width and height: 100, 50, 800, 600 becomes the rectangle from
    // 100, 50 to 900, 650.
    const RECT rect{(*place)[0], (*place)[1], (*place)[0] + (*place)[2], (*place)[1] + (*place)[3]};
    if ((*place)[2] > 0 && (*place)[3] > 0 && MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) {
      SetWindowPos(window_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // Independent of the place above: usable column widths are applied even when the saved place is
  // not.
  if (const auto widths = SplitNumbers(layout.Columns, kLinkColumns.size())) links_->SetColumnWidths(*widths, dpi_);
}

WindowLayout StartupWindow::CurrentLayout() const {
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement needs the structure's size filled in beforehand.
  placement.length = sizeof(placement);
  RECT rect{};
  // A minimised or maximised window keeps its normal place for next time.
  if (IsIconic(window_) || IsZoomed(window_)) {
    GetWindowPlacement(window_, &placement);
    rect = placement.rcNormalPosition;
  } else {
    GetWindowRect(window_, &rect);
  }
  // Written in the order RestoreLayout reads, with column widths converted to 96 DPI so they fit a
  // monitor of another scale next time.
  return WindowLayout{JoinNumbers({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}),
                      JoinNumbers(links_->ColumnWidths(dpi_))};
}

std::string StartupWindow::TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, text.data(), length + 1);
  // The length asked for first may be larger than the text, so the result is cut to what was
  // really copied; a failed copy gives an empty string.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return Narrow(text);
}

void StartupWindow::SetText(HWND control, std::string_view text) { SetWindowTextW(control, Widen(text).c_str()); }

void StartupWindow::SetChecked(HWND control, bool checked) {
  // BM_SETCHECK sends no BN_CLICKED and does not clear the other option button of a pair. That is
  // why the form calls ExtensionClicked itself and sets both directions.
  SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool StartupWindow::IsChecked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace linkhaul
