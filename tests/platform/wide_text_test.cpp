// The crossing between the program's UTF-8 and the system's UTF-16 and ANSI
// code page (1252 under Wine here).
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/system_code_page.h"

namespace linkhaul {
namespace {

TEST(WideText, EveryCharacterCrossesBothWays) {
  const std::string utf8 = "Пользователь 用户 Ωμέγα 😀";
  const std::wstring wide = L"\u041f\u043e\u043b\u044c\u0437\u043e\u0432\u0430\u0442\u0435\u043b\u044c \u7528\u6237 "
                            L"\u03a9\u03bc\u03ad\u03b3\u03b1 \U0001F600";
  EXPECT_EQ(Widen(utf8), wide);
  EXPECT_EQ(Narrow(wide), utf8);
  EXPECT_EQ(Widen(""), L"");
  EXPECT_EQ(Widen(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
  EXPECT_EQ(Narrow(std::wstring(1, wchar_t{0xD800})), "\xEF\xBF\xBD");  // a lone surrogate half
}

TEST(WideText, BytesThatAreNotUtf8AreReadInTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 1252u) << "Wine runs in the C.UTF-8 locale (scripts/lib/wine-env.sh)";
  EXPECT_EQ(Widen("caf\xE9"), L"caf\u00e9");
  EXPECT_EQ(Widen("\xE4\xF6\xFC \xC3\xA4"), L"\u00e4\u00f6\u00fc \u00c3\u00a4");  // all of it, not just the bad part
}

TEST(SystemCodePage, SpellsWhatTheCodePageHasAndNothingElse) {
  ASSERT_EQ(GetACP(), 1252u) << "Wine runs in the C.UTF-8 locale (scripts/lib/wine-env.sh)";
  EXPECT_EQ(FromSystemCodePage("caf\xE9 \x80"), "café €");
  EXPECT_EQ(ToSystemCodePage("café €"), "caf\xE9 \x80");
  EXPECT_EQ(ToSystemCodePage("файл.txt"), std::nullopt);
  EXPECT_EQ(ToSystemCodePage("\xC4\x81"), std::nullopt);  // "ā": no look-alike "a" in its place
  EXPECT_EQ(SystemCodePageName(), "code page 1252");
}

}  // namespace
}  // namespace linkhaul
