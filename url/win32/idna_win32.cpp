/*
 * Turns a UTF-8 domain into lower-case ASCII: Utf16 decodes it, IdnToAscii encodes it, and a
 * failure at either step yields nullopt.
 */
#include <windows.h>

#include "url/idna.h"

namespace linkhaul {
namespace {

std::optional<std::wstring> Utf16(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const int bytes = static_cast<int>(utf8.size());
  // The null buffer asks for the size only; with an explicit length no terminator is counted.
  // Malformed UTF-8 gives 0 here instead of replacement characters.
  const int chars = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), bytes, nullptr, 0);
  if (chars <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(chars), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), bytes, text.data(), chars);
  return text;
}

}  // namespace

std::optional<std::string> DomainToAscii(std::string_view utf8Domain, bool beStrict) {
  const std::optional<std::wstring> domain = Utf16(utf8Domain);
  if (!domain || domain->find(L'\0') != std::wstring::npos) return std::nullopt;
  // Strict mode admits only letters, digits and hyphens among a label's ASCII characters, so "a_b"
  // fails.
  const DWORD flags = beStrict ? IDN_USE_STD3_ASCII_RULES : 0;
  const int length = static_cast<int>(domain->size());
  const int chars = IdnToAscii(flags, domain->c_str(), length, nullptr, 0);
  if (chars <= 0) return std::nullopt;
  std::wstring ascii(static_cast<std::size_t>(chars), L'\0');
  if (IdnToAscii(flags, domain->c_str(), length, ascii.data(), chars) != chars) return std::nullopt;
  std::string out;
  out.reserve(ascii.size());
  for (const wchar_t c : ascii) {
    // Checked before the cast, which would cut a wider character down to a wrong byte.
    if (c > 0x7F) return std::nullopt;
    // UTS #46 maps to lower case; some versions leave "XN--" labels as given.
    out.push_back(static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c));
  }
  return out;
}

}  // namespace linkhaul
