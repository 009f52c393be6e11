// The message box for real: a second thread finds it, reads it and presses OK.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_box.h"

namespace linkhaul {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

struct BoxContents {
  bool Found = false;
  std::vector<std::string> Texts;    // static texts
  std::vector<int> Buttons;          // identifiers of the visible buttons
  std::vector<HICON> Icons;          // icons shown
};

BOOL CALLBACK ReadChild(HWND child, LPARAM data) {
  BoxContents& box = *reinterpret_cast<BoxContents*>(data);
  char className[32] = {};
  GetClassNameA(child, className, sizeof className);
  if (!IsWindowVisible(child)) return TRUE;
  if (lstrcmpiA(className, "Button") == 0) box.Buttons.push_back(GetDlgCtrlID(child));
  if (lstrcmpiA(className, "Static") == 0) {
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      box.Icons.push_back(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
    } else {
      char text[256] = {};
      GetWindowTextA(child, text, sizeof text);
      if (text[0]) box.Texts.push_back(text);
    }
  }
  return TRUE;
}

void PressOk(HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

BOOL CALLBACK PressOkInDialog(HWND window, LPARAM) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (lstrcmpA(className, "#32770") == 0) PressOk(window);
  return TRUE;
}

// Waits for the dialog titled title, reads it, then presses its OK button.
// Gives up when the box call has returned without one (no display), or
// after the limit: then whatever dialog the box call shows is closed, so
// that a box with the wrong title fails this test instead of hanging it.
BoxContents ReadAndClose(const char* title, DWORD boxThread, const std::atomic<bool>& returned) {
  BoxContents box;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  HWND window = nullptr;
  while (!(window = FindWindowA("#32770", title)) || !IsWindowVisible(window)) {
    if (returned) return box;
    if (std::chrono::steady_clock::now() > end) {
      while (!returned) {
        EnumThreadWindows(boxThread, PressOkInDialog, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      return box;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  box.Found = true;
  EnumChildWindows(window, ReadChild, reinterpret_cast<LPARAM>(&box));
  PressOk(window);
  return box;
}

TEST(ShowMessageBox, ShowsTextAndExclamationWithOkOnlyUntilClosed) {
  BoxContents box;
  std::atomic<bool> returned{false};
  const DWORD boxThread = GetCurrentThreadId();
  std::thread reader([&] { box = ReadAndClose("Linkhual", boxThread, returned); });
  ShowMessageBox("Invalid download manager!", "Linkhual");
  returned = true;
  reader.join();
  ASSERT_TRUE(box.Found) << "no message box appeared";
  EXPECT_THAT(box.Texts, Contains("Invalid download manager!"));
  EXPECT_THAT(box.Buttons, ElementsAre(IDOK));
  EXPECT_THAT(box.Icons, ElementsAre(LoadIconA(nullptr, IDI_EXCLAMATION)));
}

}  // namespace
}  // namespace linkhaul
