#pragma once
// Registering and unregistering the stand-in download-manager components
// (tests/handoff/fixtures/component_server.cpp) in the test prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace linkhaul::test {

// Calls DllRegisterServer or DllUnregisterServer of the server at path.
inline void CallComponentServer(std::string path, const char* entry) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  const HMODULE server = LoadLibraryA(path.c_str());
  ASSERT_NE(server, nullptr) << "cannot load " << path;
  using Entry = HRESULT(STDAPICALLTYPE*)();
  const auto function = reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(server, entry)));
  ASSERT_NE(function, nullptr) << entry;
  EXPECT_EQ(function(), S_OK) << entry;
  FreeLibrary(server);
}

}  // namespace linkhaul::test
