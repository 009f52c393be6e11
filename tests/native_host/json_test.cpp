// The JSON the browser sends: string members decoded, everything else
// checked and skipped; and the JSON strings the host writes back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "native_host/json_reader.h"
#include "base/json_string.h"
#include "base/error.h"

namespace linkhaul::host {
namespace {

using ::testing::HasSubstr;

// The string member "s" of {"s": <literal>}.
std::string Decoded(const std::string& literal) {
  const JsonObject object = ParseJsonObject("{\"s\":" + literal + "}");
  const JsonMember& member = object.at("s");
  EXPECT_TRUE(member.isString) << literal;
  return member.text;
}

TEST(JsonReader, DecodesEveryEscape) {
  const struct {
    const char* literal;
    std::string text;
  } cases[] = {
      {R"("plain <a href=x>")", "plain <a href=x>"},
      {R"("\" \\ \/ \b \f \n \r \t")", "\" \\ / \b \f \n \r \t"},
      {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},       // a surrogate pair: one code point
      {R"("\uD800")", "\xEF\xBF\xBD"},                  // lone high surrogate at the end
      {R"("\ud800x")", "\xEF\xBF\xBDx"},                // lone high surrogate before a character
      {R"("\ud800\u0041")", "\xEF\xBF\xBD" "A"},        // ... before another escape, read on its own
      {R"("\udc00\ud83d")", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // lone low, then lone high
      {R"("\u0000")", std::string(1, '\0')},
      {"\"caf\xC3\xA9 \xF0\x9F\x98\x80\"", "caf\xC3\xA9 \xF0\x9F\x98\x80"},  // raw UTF-8 passes as it is
      {R"("")", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.literal), c.text) << c.literal;
}

TEST(JsonReader, SkipsOtherValuesAndKeepsTheStrings) {
  const JsonObject object = ParseJsonObject(
      " {\"n\": -12.5e+3, \"a\": [1, \"x\", {\"k\": [true, false, null]}, []], \"o\": {}, \"z\": 0,"
      " \"url\" : \"http://h/\" , \"t\": true}\r\n");
  EXPECT_EQ(object.at("url").text, "http://h/");
  for (const char* name : {"n", "a", "o", "z", "t"}) EXPECT_FALSE(object.at(name).isString) << name;
}

TEST(JsonReader, TheLastOfTwoMembersOfOneNameCounts) {
  EXPECT_EQ(ParseJsonObject(R"({"url":"a","url":"b"})").at("url").text, "b");
}

TEST(JsonReader, DeepNestingNeedsNoStack) {
  const std::size_t depth = 1000000;
  const std::string value = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_FALSE(ParseJsonObject("{\"a\":" + value + ",\"b\":\"x\"}").at("a").isString);
  EXPECT_THROW(ParseJsonObject("{\"a\":" + std::string(depth, '[') + "}"), Error);
}

TEST(JsonReader, RefusesWhatIsNotOneObject) {
  const struct {
    std::string text;
    const char* expected;  // what the message says was expected
  } cases[] = {
      {"", "\"{\" expected at byte 0"},
      {"[]", "\"{\" expected at byte 0"},
      {"\"s\"", "\"{\" expected at byte 0"},
      {"{", "a member name expected at byte 1"},
      {"{}x", "the end of the message expected at byte 2"},
      {"{} {}", "the end of the message expected at byte 3"},
      {R"({"a":1,})", "a member name expected at byte 7"},
      {R"({"a" 1})", "\":\" expected at byte 5"},
      {R"({"a":1 "b":2})", "\",\" or \"}\" expected at byte 7"},
      {R"({a:1})", "a member name expected at byte 1"},
      {R"({"a":"x)", "a closing quote expected at byte 7"},
      {"{\"a\":\"x\ny\"}", "an escape in place of a control character expected at byte 7"},
      {R"({"a":"\x"})", "an escape expected at byte 7"},
      {R"({"a":"\u12"})", "four hexadecimal digits expected at byte 8"},
      {R"({"a":"\u12G4"})", "four hexadecimal digits expected at byte 8"},
      {R"({"a":"\)", "an escape expected at byte 7"},
      {R"({"a":01})", "\",\" or \"}\" expected at byte 6"},
      {R"({"a":-})", "a digit expected at byte 6"},
      {R"({"a":1.})", "a digit expected at byte 7"},
      {R"({"a":1e})", "a digit expected at byte 7"},
      {R"({"a":+1})", "a value expected at byte 5"},
      {R"({"a":tru})", "a value expected at byte 5"},
      {R"({"a":nul})", "a value expected at byte 5"},
      {R"({"a":[1 2]})", "\",\" or \"]\" expected at byte 8"},
      {R"({"a":[1,]})", "a value expected at byte 8"},
      {R"({"a":{"b":1,}})", "a member name expected at byte 12"},
      {R"({"a":{"b"}})", "\":\" expected at byte 9"},
      {R"({"a":[})", "a value expected at byte 6"},
      {R"({"a":})", "a value expected at byte 5"},
      {std::string("{\"a\":\"x\0\"}", 10), "an escape in place of a control character expected at byte 7"},
  };
  for (const auto& c : cases) {
    try {
      ParseJsonObject(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.expected)) << c.text;
      EXPECT_THAT(error.what(), HasSubstr("The message is not JSON")) << c.text;
    }
  }
}

TEST(JsonWriter, WritesAsciiThatReadsBackTheSame) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"Cannot start \"C:\\L\\linkhaul.exe\"", R"("Cannot start \"C:\\L\\linkhaul.exe\"")"},
      {std::string("a\0b\n\x1f\x7f", 6), R"("a\u0000b\u000a\u001f\u007f")"},
      {"J\xC3\xBCrgen \xE2\x82\xAC", R"("J\u00fcrgen \u20ac")"},
      {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json);
    EXPECT_EQ(Decoded(JsonString(c.text)), c.text);
  }
}

TEST(JsonWriter, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"\xFF", R"("\ufffd")"},
      {"\x80x", R"("\ufffdx")"},                   // a stray continuation byte
      {"\xC3", R"("\ufffd")"},                     // cut short at the end
      {"\xC3(", R"("\ufffd(")"},                   // cut short before a character
      {"\xC0\xAF", R"("\ufffd\ufffd")"},           // overlong "/"
      {"\xE0\x80\xAF", R"("\ufffd\ufffd\ufffd")"},  // overlong, three bytes
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // beyond U+10FFFF
      {"\xF4\x8F\xBF\xBF", R"("\udbff\udfff")"},   // U+10FFFF itself
      // A character cut short is one U+FFFD however many of its bytes came,
      // as a browser decodes it (one per maximal subpart, not per byte).
      {"\xE2\x82", R"("\ufffd")"},
      {"\xF0\x9F\x98(", R"("\ufffd(")"},
      {"\xE2\x82\xE2\x82\xAC", R"("\ufffd\u20ac")"},
      {"\xF0\x9F\xE2\x82\xAC\x98", R"("\ufffd\u20ac\ufffd")"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

}  // namespace
}  // namespace linkhaul::host
