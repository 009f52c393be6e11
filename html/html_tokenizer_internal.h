#pragma once
// What the parts of the HTML tokenizer share: its states, and the byte
// classes its states scan with. Only the tokenizer's own files include it.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/ascii.h"
#include "base/byte_scan.h"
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
constexpr std::string_view kSpaceBytes("\t\n\f\r ", 5);
constexpr ByteSet kSpace{kSpaceBytes};
constexpr ByteSet kTagNameStop{std::string_view("\t\n\f\r />\0", 8)};
constexpr ByteSet kAttrNameStop{std::string_view("\t\n\f\r />=\0", 9)};
constexpr ByteSet kUnquotedStopSkipped{"\t\n\f\r >"};
constexpr ByteSet kUnquotedStop{std::string_view("\t\n\f\r >&\0", 8)};
constexpr ByteSet kDoubleQuotedStop{std::string_view("\"&\r\0", 4)};
constexpr ByteSet kSingleQuotedStop{std::string_view("'&\r\0", 4)};
constexpr ByteSet kDataStop{std::string_view("<&\0", 3)};
constexpr ByteSet kRcdataStop{std::string_view("<&\0", 3)};
constexpr ByteSet kRawtextStop{std::string_view("<\0", 2)};
constexpr ByteSet kScriptEscapedStop{std::string_view("-<\0", 3)};
constexpr ByteSet kCdataStop{std::string_view("]\0", 2)};
constexpr ByteSet kPlaintextStop{std::string_view("\0", 1)};

inline const char* Find(const char* p, const char* end, char c) {
  const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

inline const char* FindAny(const char* p, const char* end, const ByteSet& stops) { return stops.Find(p, end); }

}  // namespace tokenizer_bytes
}  // namespace linkhaul
