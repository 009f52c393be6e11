/*
 * Both functions rest on the order of the enumerators: one uses the value as an index into the
 * name table, the other compares it with the two ends of a run. The assertion checks only that the
 * counts agree, so two swapped names would still compile.
 */
#include "encoding/encoding.h"

#include <array>

namespace linkhaul {
namespace {

// In the order of the enumeration.
// clang-format off
constexpr std::array<std::string_view, 40> kNames = {
    "UTF-8",        "IBM866",       "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",   "ISO-8859-5",
    "ISO-8859-6",   "ISO-8859-7",   "ISO-8859-8",   "ISO-8859-8-I", "ISO-8859-10",  "ISO-8859-13",
    "ISO-8859-14",  "ISO-8859-15",  "ISO-8859-16",  "KOI8-R",       "KOI8-U",       "macintosh",
    "windows-874",  "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
    "windows-1255", "windows-1256", "windows-1257", "windows-1258", "x-mac-cyrillic", "GBK",
    "gb18030",      "Big5",         "EUC-JP",       "ISO-2022-JP",  "Shift_JIS",    "EUC-KR",
    "replacement",  "UTF-16BE",     "UTF-16LE",     "x-user-defined",
};
// clang-format on
static_assert(static_cast<std::size_t>(Encoding::kXUserDefined) + 1 == kNames.size());

}  // namespace

std::string_view EncodingName(Encoding encoding) { return kNames[static_cast<std::size_t>(encoding)]; }

// UTF-8 lies before this run and GBK right after it, so both give false; a new single-byte
// encoding has to be placed between the two ends.
bool IsSingleByte(Encoding encoding) { return encoding >= Encoding::kIbm866 && encoding <= Encoding::kXMacCyrillic; }

}  // namespace linkhaul
