#include "encoding/win32/code_pages.h"

namespace linkhaul {
namespace {

struct CodePage {
  Encoding encoding;
  UINT codePage;
};

// Shift_JIS, GBK, Big5 and EUC-KR are the Windows forms of these
// encodings, as browsers write them (the decoders read them with the
// Encoding Standard's indexes). The two-byte characters of gb18030 are
// those of code page 936; its four-byte ones are computed.
// clang-format off
constexpr CodePage kCodePages[] = {
    {Encoding::kIbm866, 866},         {Encoding::kIso8859_2, 28592},    {Encoding::kIso8859_3, 28593},
    {Encoding::kIso8859_4, 28594},    {Encoding::kIso8859_5, 28595},    {Encoding::kIso8859_6, 28596},
    {Encoding::kIso8859_7, 28597},    {Encoding::kIso8859_8, 28598},    {Encoding::kIso8859_8I, 28598},
    {Encoding::kIso8859_13, 28603},   {Encoding::kIso8859_15, 28605},   {Encoding::kKoi8R, 20866},
    {Encoding::kKoi8U, 21866},        {Encoding::kMacintosh, 10000},    {Encoding::kWindows874, 874},
    {Encoding::kWindows1250, 1250},   {Encoding::kWindows1251, 1251},   {Encoding::kWindows1252, 1252},
    {Encoding::kWindows1253, 1253},   {Encoding::kWindows1254, 1254},   {Encoding::kWindows1255, 1255},
    {Encoding::kWindows1256, 1256},   {Encoding::kWindows1257, 1257},   {Encoding::kWindows1258, 1258},
    {Encoding::kXMacCyrillic, 10007}, {Encoding::kGbk, 936},            {Encoding::kGb18030, 936},
    {Encoding::kBig5, 950},           {Encoding::kShiftJis, 932},       {Encoding::kEucKr, 949},
};
// clang-format on

}  // namespace

UINT CodePageOf(Encoding encoding) {
  for (const CodePage& entry : kCodePages) {
    if (entry.encoding == encoding) return entry.codePage;
  }
  return 0;
}

std::optional<Encoding> EncodingOfCodePage(UINT codePage) {
  if (codePage == CP_UTF8) return Encoding::kUtf8;
  if (codePage == 54936) return Encoding::kGb18030;
  for (const CodePage& entry : kCodePages) {
    // 936 is GBK for a system's own text.
    if (entry.codePage == codePage && entry.encoding != Encoding::kIso8859_8I && entry.encoding != Encoding::kGb18030) {
      return entry.encoding;
    }
  }
  return std::nullopt;
}

}  // namespace linkhaul
