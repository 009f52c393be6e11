// The shipped programs carry the manifest, version resource and icon that Windows
// reads: common controls 6, per-monitor DPI awareness, asInvoker, and the
// product's name and version.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads the program as data, so its resources can be read without running any of its code. The
// handle is null if loading failed.
struct Module {
  explicit Module(const char* path) : handle(LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~Module() {
    if (handle) FreeLibrary(handle);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  HMODULE handle;
};

// Returns an empty string if the file or the resource is missing. Resource data need not end in a
// null, so its size sets the length, and the text is copied before Module unloads the file.
std::string ManifestOf(const char* path) {
  const Module module(path);
  if (!module.handle) return {};
  HRSRC found = FindResourceA(module.handle, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  if (!found) return {};
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module.handle, found)));
  return std::string(data, SizeofResource(module.handle, found));
}

// Gets the address of the caller's bool through the LONG_PTR. Returning FALSE ends the
// enumeration, as one icon is enough.
BOOL CALLBACK NoteFound(HMODULE, LPCSTR, LPSTR, LONG_PTR found) {
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool HasIcon(const char* path) {
  const Module module(path);
  bool found = false;
  EnumResourceNamesA(module.handle, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, NoteFound,
                     reinterpret_cast<LONG_PTR>(&found));
  return found;
}

// Asks for the block's size, loads the block, then looks the name up in it. The value found points
// into the block, so it is copied out before the block goes. Any failure gives an empty string.
std::string VersionString(const char* path, const char* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path, 0, size, block.data())) return {};
  char* value = nullptr;
  UINT length = 0;
  const std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0) return {};
  return std::string(value);
}

class ProgramResources : public ::testing::TestWithParam<const char*> {};

// The searches are for literal text, so a change in the manifest's attribute order or spacing
// fails here even if its meaning stays the same.
TEST_P(ProgramResources, ManifestAsksForWhatTheProgramNeeds) {
  const std::string manifest = ManifestOf(GetParam());
  ASSERT_FALSE(manifest.empty()) << GetParam();
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm<"), std::string::npos);
}

// The expected versions are written out and must change together with the resource. The
// description only has to be present.
TEST_P(ProgramResources, VersionResourceNamesTheProduct) {
  EXPECT_EQ(VersionString(GetParam(), "ProductName"), "Linkhaul");
  EXPECT_EQ(VersionString(GetParam(), "ProductVersion"), "1.32");
  EXPECT_EQ(VersionString(GetParam(), "FileVersion"), "1.32.0.0");
  EXPECT_FALSE(VersionString(GetParam(), "FileDescription").empty());
}

TEST_P(ProgramResources, CarriesTheIcon) { EXPECT_TRUE(HasIcon(GetParam())); }

// Runs the three tests above for each of the three programs, nine in all. The macros must be
// defined by the build as path strings.
INSTANTIATE_TEST_SUITE_P(Shipped, ProgramResources, ::testing::Values(LH_LINKHAUL_EXE, LH_REFSWEEP_EXE, LH_HOST_EXE));

}  // namespace
