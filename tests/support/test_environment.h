#pragma once
// Environment variables for the programs and components a test starts,
// and waiting for a file that another process writes.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include "support/utf16.h"
#else
#include <cstdlib>
#endif

namespace linkhaul::test {

// Sets name (UTF-8) for this process and the processes it starts; empty
// unsets it.
inline void SetVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
  SetEnvironmentVariableW(Utf16(name).c_str(), value.empty() ? nullptr : Utf16(value).c_str());
#else
  if (value.empty()) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), value.c_str(), 1);
  }
#endif
}

// True once path exists; false when it has not appeared within the limit.
inline bool WaitForFile(const std::string& path, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A build path as the program sees it: under Wine "Z:/x/y" becomes "Z:\x\y".
inline std::string NativePath(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

}  // namespace linkhaul::test
