// The block checks of UTF-8, the SSE2 one that every x86 processor runs
// and the SSSE3 and AVX2 ones that most take, stop before the first byte
// that is no part of a well-formed character, by less than a block, and
// where a character begins. (They may stop at different places: SSSE3's check sees
// a byte that never begins a character, such as FF, only with the byte
// after it.)
#include "encoding/utf8_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8_sequence.h"

#ifdef LH_HAVE_SSE2

namespace linkhaul {
namespace {

// Where the well-formed text ends, read a character at a time.
std::size_t ValidEnd(const unsigned char* bytes, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    const Utf8Sequence sequence = InspectUtf8(bytes + i, size - i);
    if (sequence.kind != Utf8Sequence::kValid) break;
    i += sequence.length;
  }
  return i;
}

struct Check {
  const char* name;
  utf8_blocks::SkipValidBlocksFunction skip;
  std::size_t blockBytes;  // what a fault or the end may leave to the caller
};

// The checks this processor runs.
std::vector<Check> Checks() {
  std::vector<Check> checks = {{"SSE2", utf8_blocks::SkipValidBlocks, 16}};
  if (utf8_blocks::ProcessorHasSsse3()) checks.push_back({"SSSE3", utf8_blocks::SkipValidBlocksSsse3, 16});
  if (utf8_blocks::ProcessorHasAvx2()) checks.push_back({"AVX2", utf8_blocks::SkipValidBlocksAvx2, 32});
  return checks;
}

void ExpectStopJustBefore(const std::string& text, std::size_t valid, const Check& check, const std::string& what) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t stop = check.skip(bytes, 0, text.size());
  ASSERT_LE(stop, valid) << what << " " << check.name;
  ASSERT_LT(valid - stop, check.blockBytes + 3) << what << " " << check.name;
  ASSERT_EQ(ValidEnd(bytes, stop), stop) << what << " " << check.name;  // where a character begins
}

TEST(Utf8Blocks, EveryCheckStopsJustBeforeTheFirstFault) {
  // Good characters of every length and lead, the narrowed second bytes at
  // both ends of their ranges, and every kind of fault.
  const std::string_view pieces[] = {
      "a", " ascii words ", "\xC3\xA9", "\xD0\xB6", "\xE2\x82\xAC", "\xE3\x81\x82", "\xE0\xA0\x80", "\xE0\xBF\xBF",
      "\xED\x80\x80", "\xED\x9F\xBF", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF3\xA0\x80\x80",
      "\xE0\x9F\x80", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xC0\x80", "\xC1\xBF", "\xF5\x80",
      "\xFF", "\x80", "\xBF\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC3\x41", "\xE2\x82\xAC\x80"};
  constexpr std::size_t kGood = 14;
  std::uint32_t random = 2024;
  for (int page = 0; page < 3000; ++page) {
    std::string text;
    const int length = 1 + page % 90;
    for (int n = 0; n < length; ++n) {
      random = random * 1103515245u + 12345u;
      // Mostly good text, with now and then one fault, as pages have.
      const std::size_t pick = (random >> 16) % 256;
      text += pieces[pick < 250 ? pick % kGood : pick % std::size(pieces)];
      // Two pages in three are mostly ASCII, their other characters apart,
      // as in English text: blocks beyond ASCII alone and in runs.
      if (page % 3 != 0) text.append((random >> 8) % 40, 'x');
    }
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t valid = ValidEnd(bytes, text.size());
    for (const Check& check : Checks()) ExpectStopJustBefore(text, valid, check, std::to_string(page));
  }
}

TEST(Utf8Blocks, AFaultAfterALongAsciiRunIsFound) {
  // Long runs of ASCII are passed over many blocks a step: a fault at any
  // place of such a step is still found.
  for (const std::string_view fault : {"\xFF", "\x80", "\xC3", "\xED\xA0\x80"}) {
    for (std::size_t ascii = 0; ascii < 200; ++ascii) {
      const std::string text = std::string(ascii, 'x') + std::string(fault) + std::string(150, 'y');
      for (const Check& check : Checks()) {
        ExpectStopJustBefore(text, ascii, check, std::to_string(ascii) + " ASCII bytes");
      }
    }
  }
}

TEST(Utf8Blocks, BytesBeforeTheStartAskNothingOfTheText) {
  // A check may begin just after a lead that the chunk before ended with:
  // the text from its start is well formed all the same.
  std::string body;
  for (int n = 0; n < 50; ++n) body += "\xC3\xA9";
  body.append(20, 'y');
  for (const std::string_view before : {"\xE2", "\xE2\x82", "\xF0\x9F\x98", "\xF0\x9F", "\xF0"}) {
    for (const std::string_view first : {"", "x", "\xE2\x82\xAC"}) {
      const std::string text = std::string(40, 'a') + std::string(before) + std::string(first) + body;
      const std::size_t start = 40 + before.size();
      const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
      for (const Check& check : Checks()) {
        const std::size_t stop = check.skip(bytes, start, text.size());
        ASSERT_GE(stop + check.blockBytes + 3, text.size()) << before.size() << " " << first << " " << check.name;
      }
    }
  }
}

}  // namespace
}  // namespace linkhaul

#endif
