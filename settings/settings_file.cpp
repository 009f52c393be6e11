#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/error.h"
#include "platform/system_code_page.h"
#include "platform/text_files.h"
#include "settings/settings.h"

namespace linkhaul {
namespace {

// The connection settings, by key as the file spells it.
struct ConnectionKey {
  const char* Key;
  std::string Settings::*Value;
  bool Secret;
};
constexpr ConnectionKey kConnectionKeys[] = {
    {"Aria2Address", &Settings::Aria2Address, false}, {"Aria2Port", &Settings::Aria2Port, false},
    {"Aria2Secret", &Settings::Aria2Secret, true},    {"MotrixPort", &Settings::MotrixPort, false},
    {"MotrixSecret", &Settings::MotrixSecret, true},
};

void ApplySettingLine(std::string_view line, Settings& settings) {
  const SettingEntry entry = ParseSettingLine(line);
  const std::string key = AsciiUpperCopy(TrimSpaces(entry.Name));
  const std::string value(TrimSpaces(entry.StrValue));
  if (key == "DLMANAGER") {
    settings.DLManager = value;
  } else if (key == "PATHGETRIGHT") {
    settings.PathGetRight = value;
  } else if (key == "IGNORELIST") {
    settings.IgnoreList = value;
  } else if (key == "OPTIONSWINDOW") {
    settings.OptionsWindow = value;
  } else if (key == "LISTCOLUMNS") {
    settings.ListColumns = value;
  } else {
    for (const ConnectionKey& connection : kConnectionKeys) {
      if (key == AsciiUpperCopy(connection.Key)) settings.*connection.Value = value;
    }
  }
}

// The line key=value as the file keeps it, in the system's code page. A
// character the code page has no spelling for is refused rather than
// written as something else, so the file never reads back differently.
// A secret's value is never part of the message.
std::string FileLine(const std::string& path, const char* key, const std::string& value, bool secret = false) {
  if (std::optional<std::string> line = ToSystemCodePage(key + ("=" + value))) return *line;
  throw Error("Cannot save the settings to \"" + path + "\": " + key + (secret ? "" : " \"" + value + "\"") +
              " has characters that the system's " + SystemCodePageName() + " cannot spell");
}

}  // namespace

// The file is in the system's code page, as the user's editor writes it;
// its lines are read as UTF-8, the program's own text.
void LoadSettings(const std::string& path, Settings& settings) {
  OpenedTextFile stream = ExistingFile(path).Open(OpenFor::Reading);
  // A file that cannot be read to its end still gives the lines read so far;
  // the program goes on with them rather than failing at start.
  try {
    while (!stream.AtEnd()) ApplySettingLine(FromSystemCodePage(stream.ReadLine()), settings);
  } catch (const Error&) {
    return;
  }
  stream.Close();
}

// Written aside and moved into place, so that a save that fails part-way
// leaves the settings the user had.
void SaveSettings(const std::string& path, const Settings& settings) {
  std::vector<std::string> lines = {FileLine(path, "DLManager", settings.DLManager),
                                    FileLine(path, "PathGetRight", settings.PathGetRight),
                                    FileLine(path, "IgnoreList", settings.IgnoreList)};
  // A connection setting the user wrote survives the save; one never
  // written is not added, so the defaults can change with a new version.
  const Settings defaults;
  for (const ConnectionKey& connection : kConnectionKeys) {
    const std::string& value = settings.*connection.Value;
    if (value != defaults.*connection.Value) lines.push_back(FileLine(path, connection.Key, value, connection.Secret));
  }
  if (!settings.OptionsWindow.empty()) lines.push_back(FileLine(path, "OptionsWindow", settings.OptionsWindow));
  if (!settings.ListColumns.empty()) lines.push_back(FileLine(path, "ListColumns", settings.ListColumns));
  OpenedTextFile stream = ExistingFile(path).OpenReplacing();
  for (const std::string& line : lines) stream.WriteLine(line);
  stream.Close();
}

}  // namespace linkhaul
