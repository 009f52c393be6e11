/*
 * Binds the form's service functions to the real system. MakeStartupServices fills the structure
 * once, with small lambdas that forward to the hook, settings, capture and message box functions.
 * The check for installed managers is the one service that works on another thread, and it answers
 * by posting a message to the window.
 */
#include "app/win32/startup_services.h"

#include <windows.h>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "app/installed_managers.h"
#include "platform/components.h"
#include "platform/http_client.h"
#include "platform/text_files.h"

#include "platform/command_line.h"
#include "base/error.h"
#include "platform/input_hook.h"
#include "platform/message_box.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

// Fits the keyboard hook to the interface the form knows, so the form needs no system types.
class HookWatcher final : public KeyWatcher {
 public:
  explicit HookWatcher(KeyHandler handler) : hook_(std::move(handler)) {}
  void StartHook() override { hook_.StartHook(); }
  void StopHook() override { hook_.StopHook(); }

 private:
  InputHook hook_;
};

// Runs the check on a thread of its own, so the window answers meanwhile;
// the answer comes back as a message. A window gone by then drops it, and
// the program does not wait for the thread at its end.
void StartManagerCheck(HWND window, const Settings& settings) {
  // The settings are copied into the thread, because the caller's reference may be gone while the
  // check still runs.
  std::thread([window, settings] {
    ManagerProbes probes;
    probes.ClassRegistered = [](const std::string& classId) { return IsClassRegistered(classId); };
    probes.FileExists = [](const std::string& path) { return FileExists(path); };
    probes.Send = [](const HttpRequest& request) { return SendHttpRequest(request); };
    auto found = std::make_unique<std::vector<std::string>>(InstalledManagers(settings, probes));
    // A posted message hands the vector to the receiver, so release comes only after success; if
    // posting fails, the pointer still owns the vector and frees it.
    if (PostMessageW(window, kManagersFoundMessage, 0, reinterpret_cast<LPARAM>(found.get()))) found.release();
  }).detach();
}

}  // namespace

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw Error("The program's folder could not be found: " + LastSystemErrorText() + ".");
    // A result as long as the buffer means the path was cut. A path of 300 characters fails at 260
    // and fits at 520.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path was cut: try a larger buffer
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  // The separator itself is dropped, so a program in a drive's root gives "C:", to which the form
  // adds the backslash and file name.
  return slash == std::wstring::npos ? std::string() : Narrow(std::wstring_view(path).substr(0, slash));
}

StartupServices MakeStartupServices(HWND window) {
  StartupServices services;
  services.CreateWatcher = [](KeyHandler handler) -> std::unique_ptr<KeyWatcher> {
    return std::make_unique<HookWatcher>(std::move(handler));
  };
  services.LoadSettings = [](const std::string& path, Settings& settings) { LoadSettings(path, settings); };
  services.SaveSettings = [](const std::string& path, const Settings& settings) { SaveSettings(path, settings); };
  services.RunCapture = [](std::string_view commandLine, const RunOptions& options, const Settings& settings) {
    RunCapture(commandLine, options, settings);
  };
  services.ReadLinks = [](std::string_view commandLine) { return ReadCaptureLinks(commandLine); };
  services.HandOffLinks = [](std::string_view commandLine, LinkList links, const Settings& settings) {
    HandOffChosenLinks(commandLine, std::move(links), settings);
  };
  services.ShowMessage = [](std::string_view text, std::string_view title) {
    ShowMessageBox(text, title, kMessageExclamationOk);
  };
  services.ModifierKeyDown = [] { return ModifierKeyDown(); };
  // Only the handle is captured, so the services do not depend on the window object's lifetime.
  services.StartManagerCheck = [window](const Settings& settings) { StartManagerCheck(window, settings); };
  services.ProgramFolder = ProgramFolder();
  services.ArgumentString = ProcessArgumentString(0, nullptr);
  return services;
}

}  // namespace linkhaul
