/*
 * Checks by tables of hrefs which ones count as script calls and which string ScriptCallAddress
 * takes out of their arguments. The second table sends its hrefs through both forms, the plain one
 * and the one that works with the caller's storage, and expects the same answer from both. There
 * std::nullopt means that no address was found, which is not the same as an empty literal.
 */
#include "links/script_call.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace linkhaul {
namespace {

TEST(ScriptCall, TellsScriptCallsByTheirScheme) {
  EXPECT_TRUE(IsScriptCall("javascript:void(0)"));
  EXPECT_TRUE(IsScriptCall("  JavaScript:go()"));
  // The control character in front and the tab and line feed inside the word are skipped, so this
  // reads as javascript:go(). A space inside the word is not, as the "java script" row shows.
  EXPECT_TRUE(IsScriptCall("\x01java\tscr\nipt:go()"));
  EXPECT_FALSE(IsScriptCall("setup(1).exe"));
  EXPECT_FALSE(IsScriptCall("http://x/javascript:a('b')"));
  EXPECT_FALSE(IsScriptCall("java script:go('a')"));
  EXPECT_FALSE(IsScriptCall("vbscript:go('a')"));
}

TEST(ScriptCall, TakesTheFirstStringLiteralAmongTheArguments) {
  const struct {
    const char* href;
    // Only escaped quotes and backslashes are undone: 'a\nb' written with a backslash keeps it. An
    // escaped quote does not end the literal, so 'j.zip\') stays unclosed and gives nothing.
    std::optional<std::string> address;
  } cases[] = {
      {"javascript:window.open('http://x/a.zip','_blank')", "http://x/a.zip"},
      {"javascript:open(\"b.zip\")", "b.zip"},
      {"javascript:dl(1, 'c.zip')", "c.zip"},
      {"javascript:open(url('d.zip'))", "d.zip"},
      {"javascript:go('it\\'s \\\"x\\\" \\\\ e.zip')", "it's \"x\" \\ e.zip"},
      {"javascript:go('a\\nb')", "a\\nb"},
      {"javascript:go(\"it's.zip\")", "it's.zip"},
      {" javascript:go(\n'f.zip')", "f.zip"},
      {"javascript:go('g\t.zip')", "g.zip"},
      {"JAVASCRIPT:go('')", ""},
      {"javascript:go('k.zip')\t ", "k.zip"},
      {"javascript:go('l m.zip')", "l m.zip"},
      {"javascript:go ( 'n.zip')", "n.zip"},
      {"javascript:go('o\n.zip')", "o.zip"},
      {"javascript:window.open('p\tq/sixteen/bytes/on.zip')", "pq/sixteen/bytes/on.zip"},
      {"javascript:window.open('more-than-sixteen-bytes.zip', 1)", "more-than-sixteen-bytes.zip"},
      {"javascript:window.open('sixteen-bytes\\'s.zip')", "sixteen-bytes's.zip"},
      {"javascript:void(0)", std::nullopt},
      {"javascript:history.back()", std::nullopt},
      {"javascript:x='g.zip';go()", std::nullopt},
      {"javascript:go(a)+h('h.zip')", std::nullopt},
      {"javascript:go('unclosed", std::nullopt},
      {"javascript:go('j.zip\\')", std::nullopt},
      {"javascript:'no call'", std::nullopt},
      {"http://x/open('i.zip')", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScriptCallAddress(c.href), c.address) << c.href;
    // The view outlives href's own tidied text, and storage used before.
    std::string storage = "left from before";
    const std::optional<std::string_view> view = ScriptCallAddress(c.href, storage);
    EXPECT_EQ(view.has_value(), c.address.has_value()) << c.href;
    // A mismatch above does not stop the loop, so both sides are tested before they are
    // dereferenced.
    if (view && c.address) {
      EXPECT_EQ(std::string(*view), *c.address) << c.href;
    }
  }
}

}  // namespace
}  // namespace linkhaul
