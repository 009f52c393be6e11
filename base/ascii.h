#pragma once
// ASCII-only character classes and letter case, for markers, attribute
// names and command lines.
#include <cstddef>
#include <string>
#include <string_view>

namespace linkhaul {

constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiAlphanumeric(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
// The value of a hexadecimal digit in either case, -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// HTML's white space (the web's "ASCII whitespace"): tab, line feed, form
// feed, carriage return and space; vertical tab is none.
constexpr bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
// The blanks that separate arguments on a Windows command line.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::string AsciiLowerCopy(std::string_view text);
std::string AsciiUpperCopy(std::string_view text);

// Whether a and b are the same text but for ASCII case.
constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// 0-based index of needle in text at or after from, ignoring ASCII case;
// npos when absent. An empty needle is found at from (when from <= size).
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// The text without leading and trailing space characters (code 32 only).
std::string_view TrimSpaces(std::string_view text);

}  // namespace linkhaul
