// linkhaul.exe: a windowed program whose one window starts hidden and
// either runs a capture by itself or offers the run options.
#include <windows.h>
#include <commctrl.h>

#include <exception>

#include "app/startup_form.h"
#include "app/win32/startup_services.h"
#include "app/win32/startup_window.h"
#include "platform/message_box.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace linkhaul;
  try {
    InitCommonControls();
    StartupWindow window(instance);
    StartupForm form(window, MakeStartupServices(window.Handle()));
    window.Attach(form);
    form.Load();
    window.RunMessageLoop();
    return form.Failed() ? 1 : 0;
  } catch (const std::exception& e) {
    ShowMessageBox(e.what(), kProgramTitle, kMessageExclamationOk);
    return 1;
  }
}
