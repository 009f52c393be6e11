#include "text/ascii.h"
#include "platform/error.h"
#include "platform/text_files.h"
#include "settings/settings.h"

namespace linkhaul {
namespace {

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
  }
}

}  // namespace

void LoadSettings(const std::string& path, Settings& settings) {
  TextStream stream = GetFile(path).OpenAsTextStream(IoMode::ForReading);
  // A file that cannot be read to its end still gives the lines read so far;
  // the program goes on with them rather than failing at start.
  try {
    while (!stream.AtEndOfStream()) ApplySettingLine(stream.ReadLine(), settings);
  } catch (const Error&) {
    return;
  }
  stream.Close();
}

// Written aside and moved into place, so that a save that fails part-way
// leaves the settings the user had.
void SaveSettings(const std::string& path, const Settings& settings) {
  TextStream stream = GetFile(path).OpenReplacing();
  stream.WriteLine("DLManager=" + settings.DLManager);
  stream.WriteLine("PathGetRight=" + settings.PathGetRight);
  stream.WriteLine("IgnoreList=" + settings.IgnoreList);
  stream.Close();
}

}  // namespace linkhaul
