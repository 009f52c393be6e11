// Both block checks of UTF-8, the SSE2 one that every x86 processor runs
// and the SSSE3 one that most take, stop before the first byte that is no
// part of a well-formed character, by less than a block, and where a
// character begins. (They may stop at different places: SSSE3's check sees
// a byte that never begins a character, such as FF, only with the byte
// after it.)
#include "encoding/utf8_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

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

TEST(Utf8Blocks, BothChecksStopJustBeforeTheFirstFault) {
  // Good characters of every length and lead, the narrowed second bytes at
  // both ends of their ranges, and every kind of fault.
  const std::string_view pieces[] = {
      "a", " ascii words ", "\xC3\xA9", "\xD0\xB6", "\xE2\x82\xAC", "\xE3\x81\x82", "\xE0\xA0\x80", "\xE0\xBF\xBF",
      "\xED\x80\x80", "\xED\x9F\xBF", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF3\xA0\x80\x80",
      "\xE0\x9F\x80", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xC0\x80", "\xC1\xBF", "\xF5\x80",
      "\xFF", "\x80", "\xBF\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC3\x41", "\xE2\x82\xAC\x80"};
  constexpr std::size_t kGood = 14;
  struct Check {
    const char* name;
    utf8_blocks::SkipValidBlocksFunction skip;
    bool runs;               // on this processor
    std::size_t blockBytes;  // what a fault or the end may leave to the caller
  };
  const Check checks[] = {{"SSE2", utf8_blocks::SkipValidBlocks, true, 16},
                          {"SSSE3", utf8_blocks::SkipValidBlocksSsse3, utf8_blocks::ProcessorHasSsse3(), 16},
                          {"AVX2", utf8_blocks::SkipValidBlocksAvx2, utf8_blocks::ProcessorHasAvx2(), 32}};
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
    for (const Check& check : checks) {
      if (!check.runs) continue;
      const std::size_t stop = check.skip(bytes, 0, text.size());
      ASSERT_LE(stop, valid) << page << " " << check.name;
      ASSERT_LT(valid - stop, check.blockBytes + 3) << page << " " << check.name;
      ASSERT_EQ(ValidEnd(bytes, stop), stop) << page << " " << check.name;  // where a character begins
    }
  }
}

}  // namespace
}  // namespace linkhaul

#endif
