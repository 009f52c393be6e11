// Frames: a length in the machine's byte order, then the message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "native_host/message_frame.h"
#include "base/error.h"
#include "support/byte_strings.h"

namespace linkhaul::host {
namespace {

using ::testing::HasSubstr;
using testing::StringReader;
using testing::StringWriter;

// Copies the number's own memory, so the prefix has whatever byte order the test machine uses. On
// a little-endian machine Length(5) is 05 00 00 00.
std::string Length(std::uint32_t length) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &length, 4);
  return bytes;
}

// The bytes after the frame must still be in the reader: ReadFrame takes 4 + 5 bytes here and no
// more.
TEST(MessageFrame, ReadsOneFrameAndLeavesTheRest) {
  StringReader in(Length(5) + "{\"a\"}" + "rest");
  EXPECT_EQ(ReadFrame(in), "{\"a\"}");
  EXPECT_EQ(in.Rest(), "rest");
}

// The limit is inclusive: a body of 3145735 bytes passes with a limit of 3145735. A length of 0
// gives an empty string, not an error.
TEST(MessageFrame, TakesAnEmptyMessageAndOneExactlyAtTheLimit) {
  StringReader empty(Length(0));
  EXPECT_EQ(ReadFrame(empty), "");
  const std::string full(3 * 1024 * 1024 + 7, 'x');  // more than one chunk
  StringReader in(Length(static_cast<std::uint32_t>(full.size())) + full);
  EXPECT_EQ(ReadFrame(in, static_cast<std::uint32_t>(full.size())), full);
}

// The over-long cases with the default limit carry no body at all, yet expect the length message
// rather than "cut short", so the length must be checked before the body is read.
TEST(MessageFrame, RefusesFramesCutShortOrTooLong) {
  const struct {
    std::string bytes;
    std::uint32_t limit;
    // Matched as a substring, which lets the 4294967295 case leave out the limit.
    const char* message;
  } cases[] = {
      {"", kMessageLimit, "The message is cut short: its length has 0 of 4 bytes"},
      {std::string("\x05\x00\x00", 3), kMessageLimit, "The message is cut short: its length has 3 of 4 bytes"},
      {Length(10) + "{\"a\"}", kMessageLimit, "The message is cut short: 5 of 10 bytes arrived"},
      {Length(3 * 1024 * 1024) + std::string(1024 * 1024 + 1, 'x'), kMessageLimit,
       "The message is cut short: 1048577 of 3145728 bytes arrived"},
      {Length(kMessageLimit + 1), kMessageLimit, "The message is 67108865 bytes long; at most 67108864 are taken"},
      {Length(0xFFFFFFFF), kMessageLimit, "The message is 4294967295 bytes long"},
      {Length(11) + "{\"a\":\"bc\"}x", 10, "The message is 11 bytes long; at most 10 are taken"},
  };
  for (const auto& c : cases) {
    StringReader in(c.bytes);
    try {
      ReadFrame(in, c.limit);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
  }
}

// The text is 11 bytes long. Reading the frame back shows that WriteFrame and ReadFrame agree on
// the format.
TEST(MessageFrame, WritesTheLengthInTheMachinesOrder) {
  StringWriter out;
  WriteFrame(out, "{\"ok\":true}");
  EXPECT_EQ(out.Bytes(), Length(11) + "{\"ok\":true}");
  StringReader back(out.Bytes());
  EXPECT_EQ(ReadFrame(back), "{\"ok\":true}");
}

}  // namespace
}  // namespace linkhaul::host
