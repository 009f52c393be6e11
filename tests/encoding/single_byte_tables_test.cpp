// Every byte of every one-byte encoding reads as browsers read it (the
// system's table, corrected), and every character writes back to its byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "encoding/encoding_labels.h"
#include "encoding/text_decoder.h"
#include "encoding/text_encoder.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

// A line of the table is an encoding's label followed by 128 fields for the bytes 0x80 to 0xFF: a
// code point in hexadecimal, or "-" where the byte has no character.
TEST(SingleByteTables, MatchTheBrowsersIndexes) {
  std::ifstream in(std::string(LH_TEST_DATA_DIR) + "/encoding/single_byte.txt");
  ASSERT_TRUE(in) << "no table of the indexes";
  int encodings = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    const std::optional<Encoding> encoding = GetEncodingByLabel(name);
    ASSERT_TRUE(encoding) << name;
    ++encodings;
    // One decoder reads the whole line, so a byte that left state behind would spoil the results
    // after it.
    TextDecoder decoder(*encoding);
    const TextEncoder encoder(*encoding);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      std::string field;
      fields >> field;
      std::string expected;
      AppendUtf8(expected,
                 field == "-" ? kReplacementCharacter : static_cast<char32_t>(std::stoul(field, nullptr, 16)));
      const std::string bytes(1, static_cast<char>(byte));
      EXPECT_EQ(decoder.Decode(bytes, false), expected) << name << " byte " << std::hex << byte;
      // A byte without a character reads as U+FFFD, which does not lead back to that byte, so the
      // way back is not tried.
      if (field != "-") {
        EXPECT_EQ(encoder.Encode(expected), bytes) << name << " U+" << field;
      }
    }
  }
  // Without this count, a table that had lost lines would still pass.
  EXPECT_EQ(encodings, 28);
}

}  // namespace
}  // namespace linkhaul
