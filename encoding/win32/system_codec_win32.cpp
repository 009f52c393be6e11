/*
 * Converts between 8-bit text in a Windows code page and UTF-8 or single code points, through the
 * Win32 conversion calls. The constructor settles the code page once and the other methods rest on
 * it, 0 meaning that the system cannot convert this encoding. Decode and Encode append to their
 * output, and where they return false they have added nothing to it.
 */
#include <windows.h>

#include <climits>
#include <string>

#include "encoding/system_codec.h"
#include "base/utf8.h"
#include "encoding/win32/code_pages.h"

namespace linkhaul {

struct SystemCodec::State {
  UINT codePage = 0;
  std::u16string wide;  // reused between calls
};

SystemCodec::SystemCodec(Encoding encoding) : state_(std::make_unique<State>()) {
  const UINT codePage = CodePageOf(encoding);
  // CodePageOf may name a page this system has not installed, so Windows is asked as well.
  if (codePage != 0 && IsValidCodePage(codePage)) state_->codePage = codePage;
}

SystemCodec::~SystemCodec() = default;

bool SystemCodec::Available() const { return state_->codePage != 0; }

bool SystemCodec::Decode(std::string_view bytes, std::string& out) {
  if (!Available() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  // MultiByteToWideChar fails on a length of 0, so empty input is answered here as a success.
  if (bytes.empty()) return true;
  // No byte of these code pages gives more than one UTF-16 unit.
  std::u16string& wide = state_->wide;
  wide.resize(bytes.size());
  const int units =
      MultiByteToWideChar(state_->codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                          reinterpret_cast<LPWSTR>(&wide[0]), static_cast<int>(wide.size()));
  if (units <= 0) return false;
  AppendUtf16AsUtf8(wide.data(), static_cast<std::size_t>(units), out);
  return true;
}

bool SystemCodec::Encode(char32_t codePoint, std::string& out) {
  if (!Available()) return false;
  WCHAR wide[2];
  int units = 1;
  if (codePoint >= 0x10000) {
    // The surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits give D83D and whose low
    // ten bits give DE00.
    wide[0] = static_cast<WCHAR>(0xD800 + ((codePoint - 0x10000) >> 10));
    wide[1] = static_cast<WCHAR>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    units = 2;
  } else {
    wide[0] = static_cast<WCHAR>(codePoint);
  }
  char bytes[8];
  BOOL usedDefault = FALSE;
  // No best fit: a character the code page lacks is to be reported, not
  // replaced by a look-alike.
  const int size = WideCharToMultiByte(state_->codePage, WC_NO_BEST_FIT_CHARS, wide, units, bytes,
                                       static_cast<int>(sizeof bytes), nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return false;
  out.append(bytes, static_cast<std::size_t>(size));
  return true;
}

}  // namespace linkhaul
