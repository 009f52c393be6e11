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

// A tag the tag states end. (One read whole, in the data state, is handed
// on by ReadWholeTag.)
inline void HtmlTokenizer::EmitTag() {
  state_ = State::kData;
  attr_ = AttrId::kCount;
  if (tag_.end_) {
    handler_.OnEndTag(tag_);
  } else {
    handler_.OnStartTag(tag_);
  }
}

namespace tokenizer_bytes {

constexpr int kEndOfInput = -1;

// Byte classes, built once at compile time.
constexpr std::string_view kSpaceBytes("\t\n\f\r ", 5);
constexpr ByteSet kSpace{kSpaceBytes};
constexpr ByteSet kTagNameStop{std::string_view("\t\n\f\r />\0", 8)};
constexpr ByteSet kTagNameEnd{"\t\n\f\r />"};  // the stops that end a name where it is
constexpr ByteSet kAttrNameStop{std::string_view("\t\n\f\r />=\0", 9)};
constexpr ByteSet kUnquotedStopSkipped{"\t\n\f\r >"};
constexpr ByteSet kUnquotedStop{std::string_view("\t\n\f\r >&\0", 8)};
constexpr ByteSet kDoubleQuotedStop{std::string_view("\"&\r\0", 4)};
static_assert(kDoubleQuotedStop.ComparesAll(), "a whole tag's value looks in its room with FindInRoom");
constexpr ByteSet kSingleQuotedStop{std::string_view("'&\r\0", 4)};
constexpr ByteSet kDataStop{std::string_view("<&\0", 3)};
static_assert(kDataStop.ComparesAll(), "the data state looks in its room with FindInRoom");
constexpr ByteSet kRcdataStop{std::string_view("<&\0", 3)};
constexpr ByteSet kRawtextStop{std::string_view("<\0", 2)};
constexpr ByteSet kScriptEscapedStop{std::string_view("-<\0", 3)};
constexpr ByteSet kCdataStop{std::string_view("]\0", 2)};
constexpr ByteSet kPlaintextStop{std::string_view("\0", 1)};

// The first c in [p, end), or end: memchr's.
inline const char* FindByCall(const char* p, const char* end, char c) {
  const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

// Which of the sixteen bytes from p are c, one bit each, the first lowest.
inline unsigned HitsInSixteen(const char* p, char c) {
#ifdef LH_HAVE_SSE2
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
#else
  unsigned hits = 0;
  for (unsigned i = 0; i < 16; ++i) hits |= (p[i] == c ? 1u : 0u) << i;
  return hits;
#endif
}

// The first c in [p, end), with at least sixteen bytes from p. Markup's
// next "<" or closing quote is mostly a few bytes away: those sixteen are
// looked at in one register first, and memchr, which costs a call and its
// set-up, searches on.
inline const char* FindInRoom(const char* p, const char* end, char c) {
  const unsigned hits = HitsInSixteen(p, c);
  if (hits != 0) return p + __builtin_ctz(hits);
  return FindByCall(p + 16, end, c);
}

// The first c in [p, end).
inline const char* Find(const char* p, const char* end, char c) {
  return end - p >= 16 ? FindInRoom(p, end, c) : FindByCall(p, end, c);
}

// The closing quote of a value that is not collected, in [p, end). Such
// values (a class, an id) run to a few dozen bytes: two registers' worth
// are looked at before memchr.
inline const char* FindQuote(const char* p, const char* end, char quote) {
#ifdef LH_HAVE_SSE2
  const __m128i wanted = _mm_set1_epi8(quote);
  for (int block = 0; block < 2 && end - p >= 16; ++block, p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    if (hits != 0) return p + __builtin_ctz(hits);
  }
#endif
  const void* hit = std::memchr(p, quote, static_cast<std::size_t>(end - p));
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

// The last c in [p, end), or nullptr. Looked for from the end, sixteen
// bytes at a time where SSE2 is there.
inline const char* FindLast(const char* p, const char* end, char c) {
#ifdef LH_HAVE_SSE2
  const __m128i wanted = _mm_set1_epi8(c);
  for (; end - p >= 16; end -= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
    if (hits != 0) return end - 16 + (31 - __builtin_clz(hits));
  }
#endif
  while (end > p) {
    if (*--end == c) return end;
  }
  return nullptr;
}

inline const char* FindAny(const char* p, const char* end, const ByteSet& stops) { return stops.Find(p, end); }

}  // namespace tokenizer_bytes
}  // namespace linkhaul
