#pragma once
// The start-up window as a Win32 window: the controls of the options window, the
// launch timer, and the translation of window messages into the form's events.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "app/form_layout.h"
#include "app/form_view.h"
#include "app/link_list_layout.h"
#include "app/win32/link_list_view.h"

namespace linkhaul {

class StartupForm;

constexpr const wchar_t* kWindowClassName = L"LinkhaulWindow";

// Shows window above (onTop) or among the normal windows, keeping its place
// and size, without activating it.
void SetTopMost(HWND window, bool onTop);

class StartupWindow final : public FormView {
 public:
  // Creates the window hidden, with every control in place.
  explicit StartupWindow(HINSTANCE instance);
  StartupWindow(const StartupWindow&) = delete;
  StartupWindow& operator=(const StartupWindow&) = delete;
  ~StartupWindow() override;

  // The form that receives the window's events from now on.
  void Attach(StartupForm& form) { form_ = &form; }
  HWND Handle() const { return window_; }
  // Dispatches messages until the window is gone.
  void RunMessageLoop();

  void Hide() override;
  bool IsHidden() const override;
  void ShowTopMost() override;
  void Close() override;
  void StartTimer(unsigned intervalMs) override;
  void StopTimer() override;
  void AddManager(std::string_view name) override;
  void ClearManagers() override;
  void SelectManager(std::string_view name) override;
  std::string CurrentManager() const override;
  void MarkInstalled(std::string_view name) override;
  void SetIgnoreListText(std::string_view text) override;
  std::string IgnoreListText() const override;
  std::string SearchText() const override;
  void FocusSearch() override;
  void SetDescription(std::string_view text) override;
  void SetTrace(std::string_view text) override;
  bool ExtensionChecked() const override;
  void SetExtensionChecked(bool checked) override;
  bool AscendSelected() const override;
  void SetAscendSelected(bool selected) override;
  bool DescendSelected() const override;
  void SetDescendSelected(bool selected) override;
  void ShowLinkRows(std::size_t rowCount) override;
  void RedrawLinkRows() override;
  void SetLinkCount(std::string_view text) override;
  void RestoreLayout(const WindowLayout& layout) override;
  WindowLayout CurrentLayout() const override;

 private:
  struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
  };
  using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK SearchBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleCommand(int id, int code);
  void HandleActivation(bool active);
  LRESULT HandleListNotice(NMHDR& notice);
  void ShowCheckMenu(POINT screen);
  void HandleCheckCommand(int id);
  void CreateControls(HINSTANCE instance);
  // Fonts and column widths for dpi, then Arrange.
  void Layout(int dpi);
  // Places every control for the client area's present size.
  void Arrange();
  void PlaceControl(HWND control, const ControlLayout& layout, SIZE client);
  HWND Item(Control id) const;
  HWND Item(LinkControl id) const;
  static std::string TextOf(HWND control);
  // The manager of a drop-down list's entry index (without its mark).
  static std::string EntryOf(HWND list, LRESULT index);
  // The index of the manager's entry, or CB_ERR.
  LRESULT IndexOfManager(std::string_view name) const;
  static void SetText(HWND control, std::string_view text);
  static void SetChecked(HWND control, bool checked);
  static bool IsChecked(HWND control);

  HWND window_ = nullptr;
  std::array<HWND, kWindowControls.size()> controls_{};
  std::array<HWND, kLinkControls.size()> linkControls_{};
  std::unique_ptr<LinkListView> links_;
  int dpi_ = 96;
  FontHandle font_;
  StartupForm* form_ = nullptr;
  HWND lastFocus_ = nullptr;
};

}  // namespace linkhaul
