// Linkhaul's command line as the host builds it: what a browser command
// gives, read the same by Linkhaul (quotes group, no escapes) and by the
// C run-time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "native_host/linkhaul_command.h"
#include "base/command_line.h"

namespace linkhaul::host {
namespace {

using ::testing::ElementsAre;

TEST(LinkhaulCommand, QuotesTheProgramTheAddressAndThePageFile) {
  const std::string line = PageCommandLine("C:\\Program Files\\Linkhaul\\linkhaul.exe", "http://h/a b?q=\"x\"",
                                           "C:\\Users\\A B\\Temp\\Linkhaul\\page-0123456789abcdef.html");
  EXPECT_EQ(line,
            "\"C:\\Program Files\\Linkhaul\\linkhaul.exe\" \"http://h/a%20b?q=%22x%22\" "
            "\"C:\\Users\\A B\\Temp\\Linkhaul\\page-0123456789abcdef.html\"");
  EXPECT_THAT(SplitCommandLine(line),
              ElementsAre("C:\\Program Files\\Linkhaul\\linkhaul.exe", "http://h/a%20b?q=%22x%22",
                          "C:\\Users\\A B\\Temp\\Linkhaul\\page-0123456789abcdef.html"));
}

TEST(LinkhaulCommand, ALinkTakesThePlaceOfThePageFile) {
  EXPECT_EQ(LinkCommandLine("C:\\L\\linkhaul.exe", "http://h/p.htm", "ftp://h/x \"1\".zip"),
            "\"C:\\L\\linkhaul.exe\" \"http://h/p.htm\" \"ftp://h/x%20%221%22.zip\"");
}

TEST(LinkhaulCommand, AddressesKeepNoCharacterThatTheTwoReadingsTakeDifferently) {
  const struct {
    std::string address;
    const char* argument;
  } cases[] = {
      {"http://h/p?a=1&b=%41#f", "http://h/p?a=1&b=%41#f"},
      {"http://h/\xC3\xA9", "http://h/\xC3\xA9"},  // UTF-8 goes through as it is
      {"http://h/a\"b", "http://h/a%22b"},
      {"http://h/a b\tc", "http://h/a%20b%09c"},
      {std::string("http://h/a\0b\x7f", 13), "http://h/a%00b%7F"},
      {"file://s/d\\", "file://s/d%5C"},
      {"file://s/d\\\\", "file://s/d%5C%5C"},
      {"file://s/a\\b", "file://s/a\\b"},  // a backslash before no quote is read alike
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArgumentAddress(c.address), c.argument);
    const std::string line = LinkCommandLine("linkhaul.exe", c.address, c.address);
    EXPECT_EQ(line, "\"linkhaul.exe\" \"" + std::string(c.argument) + "\" \"" + c.argument + "\"");
    EXPECT_THAT(SplitCommandLine(line), ElementsAre("linkhaul.exe", c.argument, c.argument));
  }
}

}  // namespace
}  // namespace linkhaul::host
