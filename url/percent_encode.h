#pragma once
// Percent-encoding of address parts: which bytes each part writes as "%XX",
// and the decoding a host goes through.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace linkhaul {

class QueryEncoder;

namespace url_internal {

// The sets of bytes that a part of an address percent-encodes. Every set
// holds the C0 controls and all bytes beyond ASCII.
enum class EncodeSet : unsigned char {
  C0Control,     // opaque hosts and paths
  Fragment,      // + space " < > `
  Query,         // + space " # < >
  SpecialQuery,  // the query set + '
  Path,          // the query set + ? ` { }
  Userinfo,      // the path set + / : ; = @ [ \ ] ^ |
};

namespace detail {

constexpr std::uint8_t Bit(EncodeSet set) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(set)); }

constexpr bool IsIn(std::string_view chars, int c) {
  for (const char x : chars) {
    if (x == c) return true;
  }
  return false;
}

// One bit per set for every byte: the sets nest, each adding a few ASCII
// characters to the one it grows from.
constexpr std::uint8_t SetsOf(int c) {
  const bool c0 = c < 0x20 || c > 0x7E;
  const bool query = c0 || IsIn(" \"#<>", c);
  const bool path = query || IsIn("?`{}", c);
  std::uint8_t sets = 0;
  if (c0) sets |= Bit(EncodeSet::C0Control);
  if (c0 || IsIn(" \"<>`", c)) sets |= Bit(EncodeSet::Fragment);
  if (query) sets |= Bit(EncodeSet::Query);
  if (query || c == '\'') sets |= Bit(EncodeSet::SpecialQuery);
  if (path) sets |= Bit(EncodeSet::Path);
  if (path || IsIn("/:;=@[\\]^|", c)) sets |= Bit(EncodeSet::Userinfo);
  return sets;
}

constexpr std::array<std::uint8_t, 256> MakeSets() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = SetsOf(c);
  return table;
}

// Looked up for every byte of every address.
inline constexpr std::array<std::uint8_t, 256> kSets = MakeSets();

}  // namespace detail

inline bool InEncodeSet(unsigned char byte, EncodeSet set) { return (detail::kSets[byte] & detail::Bit(set)) != 0; }

// Appends every byte of bytes percent-encoded ("%" and two hex digits).
void AppendPercentEncodedBytes(std::string& out, std::string_view bytes);

// Writes byte as "%" and two hex digits from to on; gives the end.
inline char* WritePercentByte(char* to, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  to[0] = '%';
  to[1] = kHex[byte >> 4];
  to[2] = kHex[byte & 0xF];
  return to + 3;
}

// Writes text from to on with the bytes of set percent-encoded, into room
// for three times its size; gives the end of what it wrote. Byte by byte,
// in line: text is mostly short, or all bytes to encode, as a path in a
// script beyond Latin is.
inline char* WritePercentEncoded(char* to, std::string_view text, EncodeSet set) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (InEncodeSet(byte, set)) {
      to = WritePercentByte(to, byte);
    } else {
      *to++ = c;
    }
  }
  return to;
}

// Appends text to out with the bytes of set percent-encoded. from: where
// the first byte to encode may stand, when the bytes before it are known
// to stay as they are.
void AppendPercentEncoded(std::string& out, std::string_view text, EncodeSet set, std::size_t from = 0);

// Appends a query: its ASCII as it is, the rest through encoder when there is
// one (a page that is not UTF-8), else as UTF-8; then percent-encoded by set.
void AppendQuery(std::string& out, std::string_view text, EncodeSet set, const QueryEncoder* encoder);

// Every "%XX" with two hexadecimal digits replaced by its byte.
std::string PercentDecode(std::string_view text);

}  // namespace url_internal
}  // namespace linkhaul
