/*
 * Changes the letter case of copies, finds text regardless of ASCII case and trims spaces, working
 * byte by byte and keeping no state between calls.
 */
#include "links/ascii.h"

#include <cstring>

namespace linkhaul {

std::string AsciiLowerCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string AsciiUpperCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  // Testing from first keeps the unsigned subtraction from wrapping, and last below relies on the
  // same test. With 5 bytes of text, a needle of 3 and from = 3, 3 > 2 ends the search at once.
  if (from > text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  if (needle.empty()) return from;
  const char first = AsciiLower(needle[0]);
  const char firstUpper = AsciiUpper(needle[0]);
  const std::size_t last = text.size() - needle.size();
  for (std::size_t i = from; i <= last; ++i) {
    if (first == firstUpper) {
      // Markers start with "<" or another caseless character: let memchr
      // skip to the candidates, which keeps large pages fast.
      const void* hit = std::memchr(text.data() + i, first, last - i + 1);
      if (hit == nullptr) break;
      i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    } else {
      const char c = text[i];
      if (c != first && c != firstUpper) continue;
    }
    std::size_t j = 1;
    while (j < needle.size() && AsciiLower(text[i + j]) == AsciiLower(needle[j])) ++j;
    if (j == needle.size()) return i;
  }
  return std::string_view::npos;
}

// Only the space character is trimmed; tabs and line breaks stay. The result is a view into text,
// so it must not outlive those bytes.
std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace linkhaul
