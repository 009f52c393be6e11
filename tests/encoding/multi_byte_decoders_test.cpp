// The East Asian multi-byte decoders against the Encoding Standard: its
// indexes at published points, and its decoders' steps (written out plainly
// in standard_decoders.h) for every pair of bytes and for random text fed in
// random chunks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "decode_helpers.h"
#include "encoding/cjk_index_tables.h"
#include "encoding/text_decoder.h"
#include "standard_decoders.h"

namespace linkhaul {
namespace {

constexpr Encoding kMultiByte[] = {Encoding::kShiftJis, Encoding::kEucJp, Encoding::kGbk,
                                   Encoding::kGb18030,  Encoding::kBig5,  Encoding::kEucKr};

std::string Bytes(std::initializer_list<unsigned> values) {
  std::string bytes;
  for (const unsigned value : values) bytes += static_cast<char>(value);
  return bytes;
}

TEST(CjkIndexTables, HoldThePublishedCodePoints) {
  // Pointer and code point as index-NAME.txt lists them; 0 where it lists none.
  const struct {
    const char* index;
    const char16_t* table;
    std::size_t pointer;
    char32_t codePoint;
  } points[] = {
      {"jis0208", kJis0208Index, 0, 0x3000},
      {"jis0208", kJis0208Index, 7807, 0x7199},
      {"jis0208", kJis0208Index, 10716, 0x2170},
      {"jis0208", kJis0208Index, 11103, 0x9ED1},
      {"jis0208", kJis0208Index, 8835, 0},
      {"jis0212", kJis0212Index, 108, 0x02D8},
      {"jis0212", kJis0212Index, 1410, 0x4E02},
      {"jis0212", kJis0212Index, 7210, 0x9FA5},
      {"jis0212", kJis0212Index, 0, 0},
      {"gb18030", kGb18030Index, 0, 0x4E02},
      {"gb18030", kGb18030Index, 6555, 0x3000},
      {"gb18030", kGb18030Index, 7457, 0x256B},
      {"gb18030", kGb18030Index, 23939, 0xE4C5},
      {"euc-kr", kEucKrIndex, 0, 0xAC02},
      {"euc-kr", kEucKrIndex, 1410, 0xB2CA},
      {"euc-kr", kEucKrIndex, 23749, 0x8A70},
      {"euc-kr", kEucKrIndex, 26, 0},
  };
  for (const auto& point : points) {
    EXPECT_EQ(static_cast<std::uint32_t>(point.table[point.pointer]), static_cast<std::uint32_t>(point.codePoint))
        << point.index << " pointer " << point.pointer;
  }
  // Big5 has code points in plane 2 as well.
  const struct {
    std::size_t pointer;
    char32_t codePoint;
  } big5[] = {{942, 0x43F0},    {947, 0x27267},  {5024, 0x3000}, {11205, 0x200CC},
              {19780, 0x2910D}, {19781, 0x79D4}, {1133, 0}};
  for (const auto& point : big5) {
    EXPECT_EQ(static_cast<std::uint32_t>(Big5CodePoint(point.pointer)), static_cast<std::uint32_t>(point.codePoint))
        << "big5 pointer " << point.pointer;
  }
}

// Every lead byte with every byte after it: what the table holds, the
// ranges of second bytes, the errors and the ASCII byte read again.
TEST(MultiByteDecoders, EveryPairReadsAsTheStandardSays) {
  for (const Encoding encoding : kMultiByte) {
    int differences = 0;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
      for (unsigned trail = 0; trail <= 0xFF; ++trail) {
        const std::string bytes = Bytes({lead, trail});
        const std::string expected = test::StandardDecoder(encoding).Decode(bytes);
        const std::string decoded = test::DecodeWhole(encoding, bytes);
        if (decoded != expected && ++differences <= 5) {
          ADD_FAILURE() << EncodingName(encoding) << " " << std::hex << lead << " " << trail;
        }
      }
    }
  }
}

// The longer sequences: EUC-JP's JIS X 0212 characters, and gb18030's four
// bytes for a sample of first bytes (the runs of the ranges index).
TEST(MultiByteDecoders, LongerSequencesReadAsTheStandardSays) {
  int differences = 0;
  const auto check = [&differences](Encoding encoding, const std::string& bytes) {
    const std::string expected = test::StandardDecoder(encoding).Decode(bytes);
    if (test::DecodeWhole(encoding, bytes) != expected && ++differences <= 5) {
      ADD_FAILURE() << EncodingName(encoding) << " " << testing::PrintToString(bytes);
    }
  };
  for (unsigned second = 0; second <= 0xFF; ++second) {
    for (unsigned third = 0; third <= 0xFF; ++third) check(Encoding::kEucJp, Bytes({0x8F, second, third}));
  }
  for (const unsigned first : {0x81u, 0x82u, 0x84u, 0x85u, 0x8Fu, 0x90u, 0xE3u, 0xE4u, 0xFEu}) {
    for (unsigned second = 0x2F; second <= 0x3A; ++second) {
      for (unsigned third = 0x80; third <= 0xFF; ++third) {
        for (unsigned fourth = 0x2F; fourth <= 0x3A; ++fourth) {
          check(Encoding::kGb18030, Bytes({first, second, third, fourth}));
        }
      }
    }
  }
}

// Random text, mostly lead and trail bytes with ASCII between, fed in chunks
// of random sizes: the same text as the standard's decoder reads whole.
TEST(MultiByteDecoders, RandomTextInRandomChunksReadsAsTheStandardSays) {
  std::mt19937 random(20240918);
  const char kPool[] = "\x80\x81\x8E\x8F\x90\x9F\xA0\xA1\xB0\xC8\xDF\xE0\xFC\xFD\xFE\xFF 0 9 @ A a ~ \x7F";
  for (const Encoding encoding : kMultiByte) {
    for (int round = 0; round < 3000; ++round) {
      std::string bytes;
      const std::size_t length = random() % 48;
      for (std::size_t i = 0; i < length; ++i) {
        bytes += random() % 3 == 0 ? static_cast<char>(random() % 256) : kPool[random() % (sizeof kPool - 1)];
      }
      const std::string expected = test::StandardDecoder(encoding).Decode(bytes);
      TextDecoder decoder(encoding);
      std::string decoded;
      for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t chunk = 1 + random() % 20;
        decoder.Decode(std::string_view(bytes).substr(at, chunk), at + chunk >= bytes.size(), decoded);
        at += chunk;
      }
      if (bytes.empty()) decoder.Decode({}, true, decoded);
      ASSERT_EQ(decoded, expected) << EncodingName(encoding) << " " << testing::PrintToString(bytes);
    }
  }
}

}  // namespace
}  // namespace linkhaul
