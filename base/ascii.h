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
constexpr bool IsAsciiLetter(char c) { return AsciiLower(c) != AsciiUpper(c); }
// The blanks that separate arguments on a Windows command line.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::string AsciiLowerCopy(std::string_view text);
std::string AsciiUpperCopy(std::string_view text);

// 0-based index of needle in text at or after from, ignoring ASCII case;
// npos when absent. An empty needle is found at from (when from <= size).
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// The text without leading and trailing space characters (code 32 only).
std::string_view TrimSpaces(std::string_view text);

}  // namespace linkhaul
