#pragma once
// A link's text as a person reads it.
#include <array>
#include <cstddef>
#include <string_view>

namespace linkhaul {

namespace link_text_internal {

// An ASCII character that trimming keeps: a character of its own (no
// sequence takes an ASCII byte), so a text that begins or ends with one
// needs no decoding at that end. Most texts do at both.
constexpr bool IsKeptAsciiByte(int byte) { return byte < 0x80 && byte != 0x20 && (byte < 0x09 || byte > 0x0D); }

constexpr std::array<bool, 256> MakeKeptAscii() {
  std::array<bool, 256> kept{};
  for (int byte = 0; byte < 256; ++byte) kept[static_cast<std::size_t>(byte)] = IsKeptAsciiByte(byte);
  return kept;
}

// Looked up at both ends of every link's text.
inline constexpr std::array<bool, 256> kKeptAscii = MakeKeptAscii();

inline bool IsKeptAscii(char c) { return kKeptAscii[static_cast<unsigned char>(c)]; }

// The first bytes of the spaces beyond ASCII that trimming takes (U+00A0,
// U+1680, U+2000 to U+205F, U+3000, U+FEFF): a text whose last three bytes
// hold none of them ends in no such space.
constexpr bool IsWideSpaceLead(int byte) {
  return byte == 0xC2 || byte == 0xE1 || byte == 0xE2 || byte == 0xE3 || byte == 0xEF;
}

constexpr std::array<bool, 256> MakeWideSpaceLeads() {
  std::array<bool, 256> leads{};
  for (int byte = 0; byte < 256; ++byte) leads[static_cast<std::size_t>(byte)] = IsWideSpaceLead(byte);
  return leads;
}

inline constexpr std::array<bool, 256> kWideSpaceLeads = MakeWideSpaceLeads();

// Whether text, of three bytes or more, ends in a character beyond ASCII
// that trimming keeps, as texts in most other languages do.
inline bool EndsInKeptWide(std::string_view text) {
  const auto last = [text](std::size_t k) { return static_cast<unsigned char>(text[text.size() - k]); };
  return last(1) >= 0x80 && !kWideSpaceLeads[last(1)] && !kWideSpaceLeads[last(2)] && !kWideSpaceLeads[last(3)];
}

std::string_view TrimEnds(std::string_view text);

}  // namespace link_text_internal

// text without the white space at either end that a browser's
// textContent.trim() removes: ASCII white space, no-break spaces, the other
// Unicode space separators, line and paragraph separators and U+FEFF.
// Every link's text comes here: a text with nothing to trim is told in line.
inline std::string_view TrimLinkText(std::string_view text) {
  using link_text_internal::EndsInKeptWide;
  using link_text_internal::IsKeptAscii;
  if (!text.empty() && IsKeptAscii(text.front()) &&
      (IsKeptAscii(text.back()) || (text.size() >= 3 && EndsInKeptWide(text)))) {
    return text;
  }
  return link_text_internal::TrimEnds(text);
}

}  // namespace linkhaul
