#pragma once
// The settings file: KEY=value lines in the system's code page, CR LF. The
// three of every file, then the managers' connection settings where they
// differ from their defaults, and the options window's place and column
// widths once the window has been used.
#include <cstdint>
#include <string>
#include <string_view>

namespace linkhaul {

struct Settings {
  std::string DLManager;
  std::string PathGetRight;
  std::string IgnoreList;
  // aria2's JSON-RPC interface, and Motrix's (aria2 inside, on this machine).
  std::string Aria2Address = "127.0.0.1";
  std::string Aria2Port = "6800";
  std::string Aria2Secret = "";
  std::string MotrixPort = "16800";
  std::string MotrixSecret = "";
  // The options window's place and size, and its list's column widths, as
  // the window writes them; written to the file only when not empty.
  std::string OptionsWindow{};
  std::string ListColumns{};
};

struct SettingEntry {
  std::string Name;
  std::int32_t LongValue = 0;
  std::string StrValue;
  double DblValue = 0;
  bool BoolValue = false;
};

SettingEntry ParseSettingLine(std::string_view line);

// Reads the file into settings; keys absent from the file leave their value.
// Throws when the file is missing or cannot be opened; a failure on a line
// ends loading quietly with the values read so far.
void LoadSettings(const std::string& path, Settings& settings);

// Replaces the file's contents with the three values, then each connection
// setting that differs from its default (so a file that never named one
// stays three lines), then the window's two when set. The file must exist.
// A save that fails leaves the file as it was; so does a value with a
// character that the system's code page cannot spell, which is refused.
void SaveSettings(const std::string& path, const Settings& settings);

}  // namespace linkhaul
