#include <windows.h>

#include "base/error.h"
#include "platform/host_files.h"
#include "platform/native_host_registration.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul::host {
namespace {

struct Browser {
  const char* name;
  const char* key;  // under HKEY_CURRENT_USER
  bool firefox;
};

constexpr Browser kBrowsers[] = {
    {"Chrome", "Software\\Google\\Chrome\\NativeMessagingHosts\\", false},
    {"Chromium", "Software\\Chromium\\NativeMessagingHosts\\", false},
    {"Edge", "Software\\Microsoft\\Edge\\NativeMessagingHosts\\", false},
    {"Firefox", "Software\\Mozilla\\NativeMessagingHosts\\", true},
};

std::string ManifestPath(const std::string& name, const std::string& programFolder, bool firefox) {
  return PathInFolder(programFolder, name + (firefox ? ".firefox.json" : ".json"));
}

void WriteManifest(const std::string& path, const std::string& text) {
  const HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw Error("Cannot write \"" + path + "\": " + SystemErrorText(GetLastError()));
  DWORD written = 0;
  const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (!ok || written != text.size()) throw Error("Cannot write \"" + path + "\": " + SystemErrorText(error));
}

void SetDefaultValue(const std::string& key, const std::string& value) {
  HKEY handle = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, &handle, nullptr);
  if (status == ERROR_SUCCESS) {
    const std::wstring data = Widen(value);
    status = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                            static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
  }
  if (status != ERROR_SUCCESS) {
    throw Error("Cannot write HKEY_CURRENT_USER\\" + key + ": " + SystemErrorText(static_cast<DWORD>(status)));
  }
}

// True when the key was there and is gone.
bool DeleteKey(const std::string& key) {
  const LSTATUS status = RegDeleteKeyW(HKEY_CURRENT_USER, Widen(key).c_str());
  if (status == ERROR_SUCCESS) return true;
  if (status == ERROR_FILE_NOT_FOUND) return false;
  throw Error("Cannot remove HKEY_CURRENT_USER\\" + key + ": " + SystemErrorText(static_cast<DWORD>(status)));
}

}  // namespace

std::vector<std::string> RegisterNativeHost(const std::string& name, const NativeHostManifests& manifests,
                                            const std::string& programFolder) {
  std::vector<std::string> done;
  for (const bool firefox : {false, true}) {
    const std::string path = ManifestPath(name, programFolder, firefox);
    WriteManifest(path, firefox ? manifests.firefox : manifests.chromium);
    done.push_back("Manifest: " + path);
  }
  for (const Browser& browser : kBrowsers) {
    const std::string key = browser.key + name;
    SetDefaultValue(key, ManifestPath(name, programFolder, browser.firefox));
    done.push_back(std::string(browser.name) + ": HKEY_CURRENT_USER\\" + key);
  }
  return done;
}

std::vector<std::string> UnregisterNativeHost(const std::string& name, const std::string& programFolder) {
  std::vector<std::string> done;
  for (const Browser& browser : kBrowsers) {
    const std::string key = browser.key + name;
    if (DeleteKey(key)) done.push_back(std::string(browser.name) + ": removed HKEY_CURRENT_USER\\" + key);
  }
  for (const bool firefox : {false, true}) {
    const std::string path = ManifestPath(name, programFolder, firefox);
    if (DeleteFileW(Widen(path).c_str())) {
      done.push_back("Removed " + path);
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      throw Error("Cannot remove \"" + path + "\": " + SystemErrorText(GetLastError()));
    }
  }
  return done;
}

}  // namespace linkhaul::host
