/*
 * Converts text between UTF-16 and either UTF-8 or the ANSI code page. The public functions pick a
 * code page and flags, and ToWide and ToBytes do the work in two calls, one that measures and one
 * that fills a string resized to fit. Both clear their output first, so empty input gives an empty
 * result and counts as success.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>

#include "base/error.h"

namespace linkhaul {
namespace {

int LengthOf(std::size_t size) {
  // The Windows calls take an int length, where a larger size would wrap, and -1 would mean text
  // that ends in a null.
  if (size > static_cast<std::size_t>(INT_MAX)) throw Error("Cannot convert a text longer than 2 GiB");
  return static_cast<int>(size);
}

// MultiByteToWideChar into wide; false when flags reject the bytes.
bool ToWide(UINT codePage, DWORD flags, std::string_view bytes, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  const int length = LengthOf(bytes.size());
  const int chars = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
  if (chars <= 0) return false;
  wide.resize(static_cast<std::size_t>(chars));
  return MultiByteToWideChar(codePage, flags, bytes.data(), length, wide.data(), chars) == chars;
}

// WideCharToMultiByte into bytes; with usedDefault, false when a character
// had to be replaced.
bool ToBytes(UINT codePage, DWORD flags, std::wstring_view wide, std::string& bytes, BOOL* usedDefault) {
  bytes.clear();
  if (wide.empty()) return true;
  const int length = LengthOf(wide.size());
  const int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, usedDefault);
  // The measuring call already reports a replaced character, so this failure leaves bytes empty
  // and the second call need not ask again.
  if (size <= 0 || (usedDefault && *usedDefault)) return false;
  bytes.resize(static_cast<std::size_t>(size));
  return WideCharToMultiByte(codePage, flags, wide.data(), length, bytes.data(), size, nullptr, nullptr) == size;
}

bool AnsiIsUtf8() { return GetACP() == CP_UTF8; }

}  // namespace

void WidenInto(std::string_view utf8, std::wstring& wide) {
  // One bad byte sends the whole text to the code page: "caf" plus a lone byte E9 fails here and
  // is converted afresh below.
  if (ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, wide)) return;
  ToWide(CP_ACP, 0, utf8, wide);
}

std::wstring Widen(std::string_view utf8) {
  std::wstring wide;
  WidenInto(utf8, wide);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  std::string utf8;
  ToBytes(CP_UTF8, 0, wide, utf8, nullptr);
  return utf8;
}

std::wstring WidenAnsi(std::string_view bytes) {
  std::wstring wide;
  ToWide(CP_ACP, 0, bytes, wide);
  return wide;
}

bool NarrowAnsi(std::wstring_view wide, std::string& bytes) {
  // A system set to UTF-8 as its ANSI code page spells everything; its
  // conversion takes no flags.
  if (AnsiIsUtf8()) return ToBytes(CP_UTF8, 0, wide, bytes, nullptr);
  BOOL usedDefault = FALSE;
  return ToBytes(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, bytes, &usedDefault);
}

unsigned AnsiCodePage() { return GetACP(); }

}  // namespace linkhaul
