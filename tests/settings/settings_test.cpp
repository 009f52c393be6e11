/*
 * Checks how a settings line is split and typed, how a file is loaded over values already in
 * memory, and which bytes a save writes. The parser is tested directly on single lines; the other
 * tests go through a linkhaul.ini in a temporary folder of their own, so no test depends on
 * another. Most write the file first, because both loading and saving need it to exist. Results
 * are compared as whole Settings values, as single fields or as exact file bytes, line ends
 * included.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/temp_folder.h"
#include "base/error.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace linkhaul {

// Found by argument lookup, so beside Settings rather than in the unnamed namespace.
bool operator==(const Settings& a, const Settings& b) {
  // OptionsWindow and ListColumns take no part in the comparison, so a test that is about them has
  // to check them by field.
  return a.DLManager == b.DLManager && a.PathGetRight == b.PathGetRight && a.IgnoreList == b.IgnoreList &&
         a.Aria2Address == b.Aria2Address && a.Aria2Port == b.Aria2Port && a.Aria2Secret == b.Aria2Secret &&
         a.MotrixPort == b.MotrixPort && a.MotrixSecret == b.MotrixSecret;
}

// GoogleTest prints values through this operator when a comparison fails. The two secrets are
// compared above but not printed, so values that differ only there look the same in the message.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "{" << s.DLManager << " / " << s.PathGetRight << " / " << s.IgnoreList << " / " << s.Aria2Address
             << ":" << s.Aria2Port << " / " << s.MotrixPort << "}";
}

namespace {

using test::TempFolder;

TEST(ParseSettingLine, SplitsAtTheFirstEqualsSignAndReadsTypedValues) {
  // LongValue rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and .5 gives 0. Text
  // that is not a number from end to end, such as "12abc", gives 0 in both number fields but stays
  // in StrValue. Spaces around name and value are dropped while tabs stay. An equals sign in the
  // very first position does not split the line, but one after a leading space does and leaves an
  // empty name.
  const struct {
    std::string_view line;
    SettingEntry entry;  // Name, LongValue, StrValue, DblValue, BoolValue
  } cases[] = {
      {"Debug=True", {"Debug", 0, "True", 0, true}},
      {"Debug=TRUE", {"Debug", 0, "TRUE", 0, true}},
      {"Debug=true", {"Debug", 0, "true", 0, false}},
      {"Count= 2.5", {"Count", 2, "2.5", 2.5, false}},
      {"x=3.5", {"x", 4, "3.5", 3.5, false}},
      {"x=-2.5", {"x", -2, "-2.5", -2.5, false}},
      {"x=+7", {"x", 7, "+7", 7, false}},
      {"x=1e3", {"x", 1000, "1e3", 1000, false}},
      {"x=.5", {"x", 0, ".5", 0.5, false}},
      {"x=2147483647", {"x", 2147483647, "2147483647", 2147483647, false}},
      {"x=-2147483648", {"x", -2147483647 - 1, "-2147483648", -2147483648.0, false}},
      // Beyond the 32-bit range: no whole number, but the number itself.
      {"Foo=99999999999", {"Foo", 0, "99999999999", 99999999999.0, false}},
      {"x=1e999", {"x", 0, "1e999", 0, false}},
      {"x=12abc", {"x", 0, "12abc", 0, false}},
      {"x=1,5", {"x", 0, "1,5", 0, false}},
      {"x=.", {"x", 0, ".", 0, false}},
      {"x=1e", {"x", 0, "1e", 0, false}},
      {"x=\t5", {"x", 0, "\t5", 0, false}},
      {" dlmanager = ReGet ", {"dlmanager", 0, "ReGet", 0, false}},
      {"IgnoreList=a=b", {"IgnoreList", 0, "a=b", 0, false}},
      {"DLManager=", {"DLManager", 0, "", 0, false}},
      {"DLManager=   ", {"DLManager", 0, "", 0, false}},
      {" \tKey\t =v", {"\tKey\t", 0, "v", 0, false}},
      {"DLManager", {"DLManager", 0, "", 0, false}},
      {"=FlashGet", {"=FlashGet", 0, "", 0, false}},
      {" =FlashGet", {"", 0, "FlashGet", 0, false}},
      {"", {"", 0, "", 0, false}},
  };
  for (const auto& c : cases) {
    const SettingEntry entry = ParseSettingLine(c.line);
    EXPECT_EQ(entry.Name, c.entry.Name) << c.line;
    EXPECT_EQ(entry.LongValue, c.entry.LongValue) << c.line;
    EXPECT_EQ(entry.StrValue, c.entry.StrValue) << c.line;
    // Exact comparison works without a tolerance because the expected numbers are whole or end in
    // a half, which a double holds exactly.
    EXPECT_EQ(entry.DblValue, c.entry.DblValue) << c.line;
    EXPECT_EQ(entry.BoolValue, c.entry.BoolValue) << c.line;
  }
}

TEST(LoadSettings, ReadsTheThreeKeysFromAnyLines) {
  // Three distinct starting values show which keys a file left alone: a key without a line keeps
  // its value, while "DLManager=" or a bare "DLManager" empties it.
  const Settings before{"before-dm", "before-path", "before-list"};
  // When a key is repeated the last line wins, and names match in any case. CR LF, a lone LF and a
  // lone CR each end a line, and the last line needs no ending.
  const struct {
    std::string file;
    Settings after;
  } cases[] = {
      {"DLManager=FlashGet\r\nPathGetRight=C:\\GetRight\\getright.exe\r\nIgnoreList=gif;jpg\r\n",
       {"FlashGet", "C:\\GetRight\\getright.exe", "gif;jpg"}},
      {"", before},
      {"dlmanager = ReGet \r\n", {"ReGet", "before-path", "before-list"}},
      {"IgnoreList=a=b", {"before-dm", "before-path", "a=b"}},
      {"DLManager\r\n", {"", "before-path", "before-list"}},
      {"=FlashGet\r\n", before},
      {"DLManager=\r\n", {"", "before-path", "before-list"}},
      {"DLManager=FlashGet\r\nDLManager=NetAnts\r\n", {"NetAnts", "before-path", "before-list"}},
      {"[Linkhaul]\r\n; comment\r\nOther=1\r\n\r\nIGNORELIST=exe\r\n", {"before-dm", "before-path", "exe"}},
      {"DLManager=A\nIgnoreList=b\rPathGetRight=c", {"A", "c", "b"}},
      // A number beyond 32 bits is an ordinary value: the lines below it count.
      {"DLManager=A\r\nFoo=99999999999\r\nIgnoreList=zip\r\n", {"A", "before-path", "zip"}},
      {"IgnoreList= \t gif ; jpg \t \r\n", {"before-dm", "before-path", "\t gif ; jpg \t"}},
  };
  TempFolder temp;
  for (const auto& c : cases) {
    // Loading changes only the keys it finds, so without a fresh copy the values of one case would
    // leak into the next.
    Settings settings = before;
    LoadSettings(temp.Write("linkhaul.ini", c.file), settings);
    EXPECT_EQ(settings, c.after) << c.file;
  }
}

TEST(SaveSettings, WritesExactlyTheThreeLines) {
  TempFolder temp;
  // The three extra lines have keys that Settings does not know; the save drops them instead of
  // carrying them over.
  const std::string path = temp.Write("linkhaul.ini", "DLManager=Old\r\nExtra=line\r\nAnother=line\r\nFour=4\r\n");
  SaveSettings(path, {"Mass Downloader", "", " gif;jpg "});
  // An empty value still gets its line. The spaces around "gif;jpg" are written as they are,
  // although reading the line back would trim them.
  EXPECT_EQ(TempFolder::Contents(path), "DLManager=Mass Downloader\r\nPathGetRight=\r\nIgnoreList= gif;jpg \r\n");
}

// The options window's two lines appear once it has set them, and survive
// a later save that does not touch them.
TEST(SaveSettings, WindowLinesOnlyOnceSet) {
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", "");
  Settings settings{"FlashGet", "", "gif"};
  settings.OptionsWindow = "10,20,400,500";
  settings.ListColumns = "100,200,40,300";
  SaveSettings(path, settings);
  EXPECT_EQ(TempFolder::Contents(path),
            "DLManager=FlashGet\r\nPathGetRight=\r\nIgnoreList=gif\r\nOptionsWindow=10,20,400,500\r\n"
            "ListColumns=100,200,40,300\r\n");
  Settings loaded;
  LoadSettings(path, loaded);
  // Checked by field, since the equality operator above would not notice a difference here.
  EXPECT_EQ(loaded.OptionsWindow, "10,20,400,500");
  EXPECT_EQ(loaded.ListColumns, "100,200,40,300");
}

TEST(SaveSettings, RoundTripsThroughLoadSettings) {
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", "");
  // The values hold what could upset a round trip: spaces and backslashes in the path, an equals
  // sign inside the list and a letter outside ASCII. None begins or ends with a space, which
  // loading would strip.
  const Settings saved{"GetRight", "C:\\Program Files\\GetRight\\getright.exe", "gif; JPG;a=b;ä"};
  SaveSettings(path, saved);
  Settings loaded;
  LoadSettings(path, loaded);
  EXPECT_EQ(loaded, saved);
}

// The file is in the system's code page, the values in memory UTF-8: on
// Windows the ANSI code page (1252 under Wine here, "é" is byte E9), elsewhere
// UTF-8 itself.
TEST(SettingsFile, IsKeptInTheSystemsCodePage) {
#ifdef _WIN32
  // The expected byte E9 stands for "é" only under this code page, so under another one the test
  // stops here.
  ASSERT_EQ(GetACP(), 1252u) << "Wine runs in the C.UTF-8 locale (scripts/lib/wine-env.sh)";
  const std::string e = "\xE9";
#else
  const std::string e = "\xC3\xA9";
#endif
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", "PathGetRight=C:\\Caf" + e + "\\getright.exe\r\n");
  Settings settings;
  LoadSettings(path, settings);
  EXPECT_EQ(settings.PathGetRight, "C:\\Café\\getright.exe");
  // The path tests the conversion from file to memory and back; this value starts in memory and
  // tests only the way out.
  settings.IgnoreList = "zip;ré";
  SaveSettings(path, settings);
  // The file had no DLManager or IgnoreList line at first. The three main lines are written
  // whatever was read, in this fixed order.
  EXPECT_EQ(TempFolder::Contents(path),
            "DLManager=\r\nPathGetRight=C:\\Caf" + e + "\\getright.exe\r\nIgnoreList=zip;r" + e + "\r\n");
}

#ifdef _WIN32
// Written as something else, the value would read back differently: the
// save is refused, naming the value, and the file stays as it was.
TEST(SettingsFile, AValueTheCodePageCannotSpellIsRefused) {
  ASSERT_EQ(GetACP(), 1252u) << "Wine runs in the C.UTF-8 locale (scripts/lib/wine-env.sh)";
  TempFolder temp;
  const std::string old = "DLManager=FlashGet\r\nPathGetRight=\r\nIgnoreList=zip\r\n";
  const std::string path = temp.Write("linkhaul.ini", old);
  // Caught by hand instead of with EXPECT_THROW because the wording of the message is checked too;
  // reaching the line after the save is itself a failure.
  try {
    SaveSettings(path, {"FlashGet", "", "zip;архив"});
    ADD_FAILURE() << "saved";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot save the settings to \"" + path +
                                             "\": IgnoreList \"zip;архив\" has characters that the "
                                             "system's code page 1252 cannot spell");
  }
  EXPECT_EQ(TempFolder::Contents(path), old);
}
#endif

// The managers' connection settings: read like the others, written back
// after the three only where they differ from their defaults.
TEST(SettingsFile, ConnectionSettingsSurviveTheSaveAndDefaultsAddNothing) {
  TempFolder temp;
  // Aria2Address is absent and so keeps its default. The aria2port line has another case and
  // spaces around the equals sign, and the secret holds a space and a quote, which must come
  // through without any escaping.
  const std::string path = temp.Write("linkhaul.ini",
                                      "DLManager=aria2\r\naria2port = 6801\r\nAria2Secret=s e\"cret\r\n"
                                      "MotrixPort=16800\r\nPathGetRight=\r\nIgnoreList=zip\r\n");
  Settings settings;
  LoadSettings(path, settings);
  EXPECT_EQ(settings.Aria2Address, "127.0.0.1");
  EXPECT_EQ(settings.Aria2Port, "6801");
  EXPECT_EQ(settings.Aria2Secret, "s e\"cret");
  SaveSettings(path, settings);
  // MotrixPort was in the file but is gone now, because 16800 equals its default; port 6801
  // differs from the default and stays. Keys come out in their standard spelling, not as the user
  // typed them.
  EXPECT_EQ(TempFolder::Contents(path),
            "DLManager=aria2\r\nPathGetRight=\r\nIgnoreList=zip\r\nAria2Port=6801\r\nAria2Secret=s e\"cret\r\n");
  Settings loaded;
  LoadSettings(path, loaded);
  // Equality holds without the MotrixPort line, since a new Settings starts with that same
  // default.
  EXPECT_EQ(loaded, settings);
}

#ifdef _WIN32
TEST(SettingsFile, ARefusedSecretIsNotNamedInTheMessage) {
  if (GetACP() != 1252) GTEST_SKIP() << "written for code page 1252, this system has " << GetACP();
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", "DLManager=aria2\r\n");
  Settings settings;
  // Cyrillic letters have no place in code page 1252, so the save must refuse this value.
  settings.MotrixSecret = "пароль";
  try {
    SaveSettings(path, settings);
    ADD_FAILURE() << "saved";
  } catch (const Error& error) {
    // The refusal of an IgnoreList value quotes the value; for a secret only the name of the
    // setting may appear, so that it does not end up wherever the message is shown.
    EXPECT_EQ(std::string(error.what()), "Cannot save the settings to \"" + path +
                                             "\": MotrixSecret has characters that the system's code page 1252 "
                                             "cannot spell");
  }
}
#endif

TEST(SettingsFile, IsNeverCreatedAndMissingFilesAreErrors) {
  TempFolder temp;
  const std::string path = temp / "linkhaul.ini";
  Settings settings{"x", "y", "z"};
  EXPECT_THROW(LoadSettings(path, settings), Error);
  // A failed load must leave all values untouched. The extra parentheses keep the preprocessor
  // from splitting the braced list at its commas into several macro arguments.
  EXPECT_EQ(settings, (Settings{"x", "y", "z"}));
  EXPECT_THROW(SaveSettings(path, settings), Error);
  // Saving replaces an existing file only; the refused save must not leave a new one behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace linkhaul
