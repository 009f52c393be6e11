#pragma once
// The character encodings a page can be written in: those a browser
// supports, by the names the web knows them under.
#include <string_view>

namespace linkhaul {

enum class Encoding : unsigned char {
  kUtf8,
  kIbm866,
  kIso8859_2,
  kIso8859_3,
  kIso8859_4,
  kIso8859_5,
  kIso8859_6,
  kIso8859_7,
  kIso8859_8,
  kIso8859_8I,
  kIso8859_10,
  kIso8859_13,
  kIso8859_14,
  kIso8859_15,
  kIso8859_16,
  kKoi8R,
  kKoi8U,
  kMacintosh,
  kWindows874,
  kWindows1250,
  kWindows1251,
  kWindows1252,
  kWindows1253,
  kWindows1254,
  kWindows1255,
  kWindows1256,
  kWindows1257,
  kWindows1258,
  kXMacCyrillic,
  kGbk,
  kGb18030,
  kBig5,
  kEucJp,
  kIso2022Jp,
  kShiftJis,
  kEucKr,
  kReplacement,  // stands for encodings that must not be decoded (ISO-2022-KR and the like)
  kUtf16Be,
  kUtf16Le,
  kXUserDefined,
};

// The encoding's name as a browser reports it ("UTF-8", "Shift_JIS", "windows-1252").
std::string_view EncodingName(Encoding encoding);

// One byte per character, the bytes 0x00-0x7F being ASCII.
bool IsSingleByte(Encoding encoding);

}  // namespace linkhaul
