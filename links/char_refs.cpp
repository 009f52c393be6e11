/*
 * Turns character references into characters and tidies white space in addresses and link texts.
 * Both decoders run the same loop, DecodeRefs, which copies plain stretches, has ReferenceAt read
 * what follows each "&", and writes code points below 128 itself. Higher ones go to a callback,
 * the one place where the two decoders differ. The white space functions are separate passes that
 * decode nothing, so white space written as a reference is seen by them only once the text has
 * been decoded.
 */
#include "links/char_refs.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace linkhaul {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kNoBreakSpace = 0xA0;
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Reference {
  char32_t codePoint;
  std::size_t length;  // "&" to ";" inclusive
};

struct NamedReference {
  std::string_view name;
  char32_t codePoint;
};

// Names are compared case-sensitively, so "&AMP;" is a reference and "&Amp;" is plain text. The
// order does not matter, as a ";" must follow the whole name.
constexpr NamedReference kNamed[] = {
    {"amp", '&'}, {"AMP", '&'}, {"lt", '<'}, {"LT", '<'}, {"gt", '>'}, {"GT", '>'},
    {"quot", '"'}, {"QUOT", '"'}, {"apos", '\''}, {"nbsp", kNoBreakSpace},
};

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "&#NN;" or "&#xHH;" at the start of text. Numbers that name no character
// (zero, surrogates, beyond Unicode) stand for the replacement character.
std::optional<Reference> NumericReference(std::string_view text) {
  std::size_t i = 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t firstDigit = i;
  // The largest value still multiplied is 0x10FFFF, giving at most 0x10FFFFFF, which fits in 32
  // bits. Later digits are still consumed, so that i reaches the ";".
  std::uint32_t value = 0;
  for (int digit = 0; i < text.size() && (digit = DigitValue(text[i], hex)) >= 0; ++i) {
    // Saturates above the last code point, so long runs of digits cannot wrap.
    if (value <= kLastCodePoint) value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
  }
  // At least one digit and the closing ";" are required: "&#;", "&#x;" and "&#38" are no
  // references and stay as written.
  if (i == firstDigit || i >= text.size() || text[i] != ';') return std::nullopt;
  const bool valid = value != 0 && value <= kLastCodePoint && (value < 0xD800 || value > 0xDFFF);
  return Reference{valid ? static_cast<char32_t>(value) : kReplacement, i + 1};
}

// Expects text to start at the "&". The length returned counts "&" and ";" besides the name, so
// "&amp;" gives 3 + 2 = 5.
std::optional<Reference> ReferenceAt(std::string_view text) {
  if (text.size() > 1 && text[1] == '#') return NumericReference(text);
  for (const NamedReference& named : kNamed) {
    if (text.substr(1, named.name.size()) == named.name && text.size() > named.name.size() + 1 &&
        text[named.name.size() + 1] == ';') {
      return Reference{named.codePoint, named.name.size() + 2};
    }
  }
  return std::nullopt;
}

// Needs c to be 0x80 or more, as the shortest form written here has two bytes; DecodeRefs handles
// lower code points itself. For 0xA0 the bytes are 0xC0 | 2 = C2 and 0x80 | 0x20 = A0.
std::string Utf8(char32_t c) {
  std::string bytes;
  if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
  } else {
    if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    }
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  bytes += static_cast<char>(0x80 | (c & 0x3F));
  return bytes;
}

void AppendPercentEncoded(std::string& out, std::string_view bytes) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char b : bytes) {
    // Where char is signed, a byte such as 0xC2 is negative, and shifting it would give an index
    // outside kHex.
    const unsigned char u = static_cast<unsigned char>(b);
    out += '%';
    out += kHex[u >> 4];
    out += kHex[u & 0x0F];
  }
}

// Copies text, handing each reference to write(out, reference, as written).
template <typename Write>
std::string DecodeRefs(std::string_view text, Write write) {
  std::string out;
  // A starting size, not a limit: in an address "&#0;" grows from 4 bytes to the 9 of "%EF%BF%BD".
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    out.append(text.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
    if (amp == std::string_view::npos) break;
    const std::optional<Reference> ref = ReferenceAt(text.substr(amp));
    // Only the "&" itself is passed over, so a reference right behind it is still found: "&&amp;"
    // becomes "&&".
    if (!ref) {
      out += '&';
      i = amp + 1;
      continue;
    }
    if (ref->codePoint < 0x80) {
      out += static_cast<char>(ref->codePoint);
    } else {
      write(out, ref->codePoint, text.substr(amp, ref->length));
    }
    // Resumes after the reference, so decoded output is never decoded again: "&amp;lt;" becomes
    // "&lt;", not "<".
    i = amp + ref->length;
  }
  return out;
}

constexpr bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
constexpr bool IsTabOrLineBreak(char c) { return c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string DecodeAddressRefs(std::string_view text) {
  return DecodeRefs(text, [](std::string& out, char32_t c, std::string_view) { AppendPercentEncoded(out, Utf8(c)); });
}

std::string DecodeTextRefs(std::string_view text) {
  // A number that names no character arrives as U+FFFD and, like other high code points, keeps its
  // source form: "&#0;" stays "&#0;".
  return DecodeRefs(text, [](std::string& out, char32_t c, std::string_view written) {
    if (c == kNoBreakSpace) {
      out += ' ';
    } else {
      out.append(written);
    }
  });
}

std::string StripAddressSpace(std::string_view href) {
  std::size_t first = 0;
  std::size_t last = href.size();
  while (first < last && IsAsciiSpace(href[first])) ++first;
  while (last > first && IsAsciiSpace(href[last - 1])) --last;
  const std::string_view inner = href.substr(first, last - first);
  std::size_t keep = 0;
  while (keep < inner.size() && !IsTabOrLineBreak(inner[keep])) ++keep;
  // Most addresses hold none, and are copied in one go.
  if (keep == inner.size()) return std::string(inner);
  std::string out(inner.substr(0, keep));
  for (const char c : inner.substr(keep)) {
    if (!IsTabOrLineBreak(c)) out += c;
  }
  return out;
}

std::string CollapseSpace(std::string_view text) {
  // Most texts need nothing: no white space but single spaces between words.
  const bool tidy = std::none_of(text.begin(), text.end(), [](char c) { return IsAsciiSpace(c) && c != ' '; }) &&
                    text.find("  ") == std::string_view::npos &&
                    (text.empty() || (text.front() != ' ' && text.back() != ' '));
  if (tidy) return std::string(text);
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (const char c : text) {
    if (IsAsciiSpace(c)) {
      // Space is only noted here and written before the next character, so leading space is
      // dropped while out is empty and trailing space is never written: " a \n b " gives "a b".
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    out += c;
  }
  return out;
}

}  // namespace linkhaul
