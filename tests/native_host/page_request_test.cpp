// The message's fields: the page address, and the page's HTML or one link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "native_host/page_request.h"
#include "base/error.h"

namespace linkhaul::host {
namespace {

using ::testing::HasSubstr;

// The same address serves as page and link, so both fields have to accept each scheme, including
// those without "//" such as mailto: and about:.
TEST(PageRequest, AnyAbsoluteAddressWillDo) {
  for (const char* address : {"HTTPS://h/p", "file:///C:/x.htm", "mailto:a@b", "about:blank", "svn+ssh://h"}) {
    // The address goes into the JSON unescaped, so an address added to the list must hold no
    // quote, backslash or control character.
    const std::string json = std::string(R"({"url":")") + address + R"(","link":")" + address + R"("})";
    const PageRequest request = ReadPageRequest(json);
    EXPECT_EQ(request.page, address);  // as sent: Linkhaul reads it
    EXPECT_EQ(request.link, address);
  }
}

// The extra member "n" is not a string and must not disturb the request. Without a "link" member,
// request.link tests false.
TEST(PageRequest, APageBringsItsAddressAndHtml) {
  const PageRequest request = ReadPageRequest(R"({"url":"http://h/p.htm","html":"<a href=x>X</a>","n":1})");
  EXPECT_EQ(request.page, "http://h/p.htm");
  EXPECT_EQ(request.html, "<a href=x>X</a>");
  EXPECT_FALSE(request.link);
}

// The second message has its members in another order and brings HTML as well; the link must still
// be taken.
TEST(PageRequest, ALinkBringsItsAddressAndThePagesAndNeedsNoHtml) {
  for (const char* json : {R"({"url":"http://h/p.htm","link":"ftp://h/a.zip"})",
                           R"({"link":"ftp://h/a.zip","html":"<p>","url":"http://h/p.htm"})"}) {
    const PageRequest request = ReadPageRequest(json);
    EXPECT_EQ(request.page, "http://h/p.htm");
    EXPECT_EQ(request.link, "ftp://h/a.zip");
  }
}

// A member that is present with the wrong type is reported differently from a missing one:
// "html":null is "not a string", not "neither". Likewise an empty link counts as given and fails
// as not absolute. An address starting with "//" has no scheme and is refused too. The last case
// shows that a long address is quoted only up to 200 characters, followed by "...".
TEST(PageRequest, RefusesMessagesWithoutTheFields) {
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {R"({"html":"<a>"})", "The message has no page address (\"url\")"},
      {R"({"url":1,"html":"<a>"})", "The page address (\"url\") is not a string"},
      {R"({"url":"page.htm","html":"<a>"})", "The page address is not absolute: \"page.htm\""},
      {R"({"url":"//h/page.htm","html":"<a>"})", "The page address is not absolute: \"//h/page.htm\""},
      {R"({"url":"http://h/"})", "The message holds neither the page's HTML (\"html\") nor a link (\"link\")"},
      {R"({"url":"http://h/","html":null})", "The page's HTML (\"html\") is not a string"},
      {R"({"url":"http://h/","link":["http://h/a"]})", "The link (\"link\") is not a string"},
      {R"({"url":"http://h/","link":"a.zip"})", "The link is not absolute: \"a.zip\""},
      {R"({"url":"http://h/","link":""})", "The link is not absolute: \"\""},
      {R"({"url":"http://h/")", "The message is not JSON"},
      {"{\"url\":\"" + std::string(300, 'x') + "\",\"html\":\"\"}",
       "The page address is not absolute: \"" + std::string(200, 'x') + "...\""},
  };
  for (const auto& c : cases) {
    try {
      // Only the exception matters, so the result is dropped. ADD_FAILURE does not end the test,
      // and the remaining cases still run.
      ReadPageRequest(c.json);
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.json;
    }
  }
}

}  // namespace
}  // namespace linkhaul::host
