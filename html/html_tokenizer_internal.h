#pragma once
// What the parts of the HTML tokenizer share: its states, and the byte
// classes its states scan with. Only the tokenizer's own files include it.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/ascii.h"
#include "base/utf8.h"
#include "html/html_tokenizer.h"

namespace linkhaul {

enum class HtmlTokenizer::State : std::uint8_t {
  kData,
  kRcdata,
  kRawtext,
  kScriptData,
  kPlaintext,
  kTagOpen,
  kEndTagOpen,
  kTagName,
  kTextLessThan,
  kTextEndTagOpen,
  kTextEndTagName,
  kScriptLessThan,
  kScriptEscapeStart,
  kScriptEscapeStartDash,
  kScriptEscaped,
  kScriptEscapedDash,
  kScriptEscapedDashDash,
  kScriptEscapedLessThan,
  kScriptDoubleEscapeStart,
  kScriptDoubleEscaped,
  kScriptDoubleEscapedDash,
  kScriptDoubleEscapedDashDash,
  kScriptDoubleEscapedLessThan,
  kScriptDoubleEscapeEnd,
  kBeforeAttributeName,
  kAttributeName,
  kAfterAttributeName,
  kBeforeAttributeValue,
  kAttributeValueDoubleQuoted,
  kAttributeValueSingleQuoted,
  kAttributeValueUnquoted,
  kAfterAttributeValueQuoted,
  kSelfClosingStartTag,
  kMarkupDeclarationOpen,
  kBogusComment,
  kCommentStart,
  kCommentStartDash,
  kComment,
  kCommentEndDash,
  kCommentEnd,
  kCommentEndBang,
  kDoctypeBeforeName,
  kDoctypeName,
  kDoctypeRest,
  kCdata,
  kCdataBracket,
  kCdataEnd,
  kCharRef,
  kNamedCharRef,
  kNumericCharRef,
  kNumericCharRefStart,
  kNumericCharRefDigits,
};

namespace tokenizer_bytes {

constexpr int kEndOfInput = -1;

// Byte classes, built once at compile time.
struct ByteTable {
  bool set[256] = {};
  constexpr bool operator[](char c) const { return set[static_cast<unsigned char>(c)]; }
  constexpr const bool* Data() const { return set; }
};

constexpr ByteTable Bytes(std::string_view members) {
  ByteTable table;
  for (const char c : members) table.set[static_cast<unsigned char>(c)] = true;
  return table;
}

constexpr std::string_view kSpaceBytes("\t\n\f\r ", 5);
constexpr ByteTable kSpace = Bytes(kSpaceBytes);
constexpr ByteTable kTagNameStop = Bytes(std::string_view("\t\n\f\r />\0", 8));
constexpr ByteTable kAttrNameStop = Bytes(std::string_view("\t\n\f\r />=\0", 9));
constexpr ByteTable kUnquotedStopSkipped = Bytes("\t\n\f\r >");
constexpr ByteTable kUnquotedStop = Bytes(std::string_view("\t\n\f\r >&\0", 8));
constexpr ByteTable kDoubleQuotedStop = Bytes(std::string_view("\"&\r\0", 4));
constexpr ByteTable kSingleQuotedStop = Bytes(std::string_view("'&\r\0", 4));
constexpr ByteTable kDataStop = Bytes(std::string_view("<&\0", 3));
constexpr ByteTable kRcdataStop = Bytes(std::string_view("<&\0", 3));
constexpr ByteTable kRawtextStop = Bytes(std::string_view("<\0", 2));
constexpr ByteTable kScriptEscapedStop = Bytes(std::string_view("-<\0", 3));
constexpr ByteTable kCdataStop = Bytes(std::string_view("]\0", 2));
constexpr ByteTable kPlaintextStop = Bytes(std::string_view("\0", 1));

inline const char* Find(const char* p, const char* end, char c) {
  const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

inline const char* FindAny(const char* p, const char* end, const bool* stops) {
  while (p < end && !stops[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

}  // namespace tokenizer_bytes
}  // namespace linkhaul
