#include "encoding/single_byte_table.h"

#include <mutex>
#include <optional>
#include <string>

#include "base/error.h"
#include "encoding/system_codec.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

// Three encodings Windows has no code page for, used where the system has
// no table: bytes 0xA0-0xFF (0x80-0x9F are the C1 controls of the same value).
struct OwnTable {
  Encoding encoding;
  char16_t upper[96];
};

// clang-format off
constexpr OwnTable kOwnTables[] = {
    {Encoding::kIso8859_10,
     {
     0x00A0, 0x0104, 0x0112, 0x0122, 0x012A, 0x0128, 0x0136, 0x00A7,
     0x013B, 0x0110, 0x0160, 0x0166, 0x017D, 0x00AD, 0x016A, 0x014A,
     0x00B0, 0x0105, 0x0113, 0x0123, 0x012B, 0x0129, 0x0137, 0x00B7,
     0x013C, 0x0111, 0x0161, 0x0167, 0x017E, 0x2015, 0x016B, 0x014B,
     0x0100, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x012E,
     0x010C, 0x00C9, 0x0118, 0x00CB, 0x0116, 0x00CD, 0x00CE, 0x00CF,
     0x00D0, 0x0145, 0x014C, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x0168,
     0x00D8, 0x0172, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
     0x0101, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x012F,
     0x010D, 0x00E9, 0x0119, 0x00EB, 0x0117, 0x00ED, 0x00EE, 0x00EF,
     0x00F0, 0x0146, 0x014D, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x0169,
     0x00F8, 0x0173, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x0138,
     }},
    {Encoding::kIso8859_14,
     {
     0x00A0, 0x1E02, 0x1E03, 0x00A3, 0x010A, 0x010B, 0x1E0A, 0x00A7,
     0x1E80, 0x00A9, 0x1E82, 0x1E0B, 0x1EF2, 0x00AD, 0x00AE, 0x0178,
     0x1E1E, 0x1E1F, 0x0120, 0x0121, 0x1E40, 0x1E41, 0x00B6, 0x1E56,
     0x1E81, 0x1E57, 0x1E83, 0x1E60, 0x1EF3, 0x1E84, 0x1E85, 0x1E61,
     0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
     0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
     0x0174, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x1E6A,
     0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x0176, 0x00DF,
     0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
     0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
     0x0175, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x1E6B,
     0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x0177, 0x00FF,
     }},
    {Encoding::kIso8859_16,
     {
     0x00A0, 0x0104, 0x0105, 0x0141, 0x20AC, 0x201E, 0x0160, 0x00A7,
     0x0161, 0x00A9, 0x0218, 0x00AB, 0x0179, 0x00AD, 0x017A, 0x017B,
     0x00B0, 0x00B1, 0x010C, 0x0142, 0x017D, 0x201D, 0x00B6, 0x00B7,
     0x017E, 0x010D, 0x0219, 0x00BB, 0x0152, 0x0153, 0x0178, 0x017C,
     0x00C0, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0106, 0x00C6, 0x00C7,
     0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
     0x0110, 0x0143, 0x00D2, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x015A,
     0x0170, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0118, 0x021A, 0x00DF,
     0x00E0, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x0107, 0x00E6, 0x00E7,
     0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
     0x0111, 0x0144, 0x00F2, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x015B,
     0x0171, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0119, 0x021B, 0x00FF,
     }},
};
// clang-format on

// Bytes the system's tables read otherwise than browsers do.
struct Correction {
  Encoding encoding;
  unsigned char byte;
  char32_t codePoint;
};

constexpr std::size_t kEncodingCount = static_cast<std::size_t>(Encoding::kXUserDefined) + 1;

// clang-format off
constexpr Correction kCorrections[] = {
    // Code page 28597 predates the 2003 revision of ISO-8859-7.
    {Encoding::kIso8859_7, 0xA1, 0x2018}, {Encoding::kIso8859_7, 0xA2, 0x2019},
    {Encoding::kIso8859_7, 0xA4, 0x20AC}, {Encoding::kIso8859_7, 0xA5, 0x20AF},
    {Encoding::kIso8859_7, 0xAA, 0x037A},
    // Code page 28598 has the old overline and lacks the direction marks.
    {Encoding::kIso8859_8, 0xAF, 0x00AF}, {Encoding::kIso8859_8, 0xFD, 0x200E},
    {Encoding::kIso8859_8, 0xFE, 0x200F}, {Encoding::kIso8859_8I, 0xAF, 0x00AF},
    {Encoding::kIso8859_8I, 0xFD, 0x200E}, {Encoding::kIso8859_8I, 0xFE, 0x200F},
    // iconv's KOI8-U has box drawing where browsers have the Belarusian letters.
    {Encoding::kKoi8U, 0xAE, 0x045E}, {Encoding::kKoi8U, 0xBE, 0x040E},
    {Encoding::kMacintosh, 0xBD, 0x03A9},  // GREEK CAPITAL OMEGA, not OHM SIGN
    {Encoding::kMacintosh, 0xC6, 0x2206},  // INCREMENT, not GREEK CAPITAL DELTA
    {Encoding::kMacintosh, 0xF0, 0xF8FF},  // the Apple logo's private-use place
    {Encoding::kWindows1255, 0xCA, 0x05BA},
    // The Ukrainian form of Mac Cyrillic, with the euro sign.
    {Encoding::kXMacCyrillic, 0xA2, 0x0490}, {Encoding::kXMacCyrillic, 0xB6, 0x0491},
    {Encoding::kXMacCyrillic, 0xFF, 0x20AC},
};
// clang-format on

bool IsWindowsCodePage(Encoding encoding) {
  return encoding == Encoding::kWindows874 ||
         (encoding >= Encoding::kWindows1250 && encoding <= Encoding::kWindows1258);
}

// The single character the system reads byte as, or U+FFFD.
char32_t SystemCharacter(SystemCodec& codec, unsigned char byte) {
  std::string text;
  const char bytes[] = {static_cast<char>(byte)};
  if (!codec.Decode(std::string_view(bytes, 1), text) || text.empty()) return kReplacementCharacter;
  std::size_t at = 0;
  const char32_t codePoint = NextCodePoint(text, at);
  return at == text.size() ? codePoint : kReplacementCharacter;
}

HighHalf FromSystem(SystemCodec& codec, Encoding encoding) {
  HighHalf half{};
  for (std::size_t i = 0; i < half.size(); ++i) {
    half[i] = SystemCharacter(codec, static_cast<unsigned char>(0x80 + i));
    // Windows reads the bytes its windows-* code pages leave undefined as
    // the C1 controls; iconv refuses them.
    if (i < 0x20 && half[i] == kReplacementCharacter && IsWindowsCodePage(encoding)) {
      half[i] = static_cast<char32_t>(0x80 + i);
    }
  }
  for (const Correction& correction : kCorrections) {
    if (correction.encoding == encoding) half[correction.byte - 0x80] = correction.codePoint;
  }
  return half;
}

HighHalf MakeHighHalf(Encoding encoding) {
  HighHalf half{};
  if (encoding == Encoding::kXUserDefined) {
    for (std::size_t i = 0; i < half.size(); ++i) half[i] = static_cast<char32_t>(0xF780 + i);
    return half;
  }
  SystemCodec codec(encoding);
  if (codec.Available()) return FromSystem(codec, encoding);
  for (const OwnTable& own : kOwnTables) {
    if (own.encoding != encoding) continue;
    for (std::size_t i = 0; i < 0x20; ++i) half[i] = static_cast<char32_t>(0x80 + i);
    for (std::size_t i = 0; i < 96; ++i) half[0x20 + i] = own.upper[i];
    return half;
  }
  throw Error("This system cannot read pages in the encoding " + std::string(EncodingName(encoding)));
}

}  // namespace

HighHalf SingleByteHighHalf(Encoding encoding) {
  // Asking the system byte by byte is slow next to reading a page, so each
  // table is made once per process.
  static std::mutex guard;
  static std::array<std::optional<HighHalf>, kEncodingCount> made;
  const std::lock_guard<std::mutex> lock(guard);
  std::optional<HighHalf>& table = made[static_cast<std::size_t>(encoding)];
  if (!table) table = MakeHighHalf(encoding);
  return *table;
}

}  // namespace linkhaul
