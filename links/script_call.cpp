#include "links/script_call.h"

#include "base/ascii.h"
#include "base/byte_scan.h"  // LH_HAVE_SSE2
#include "url/url_input.h"

namespace linkhaul {
namespace {

constexpr std::string_view kScheme = "javascript:";

using url_internal::CleanInput;
using url_internal::IsC0ControlOrSpace;
using url_internal::IsTabOrNewline;

bool StartsWithScheme(std::string_view text) {
  if (text.size() < kScheme.size()) return false;
  if (text.compare(0, kScheme.size(), kScheme) == 0) return true;  // as nearly all are written
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (AsciiLower(text[i]) != kScheme[i]) return false;
  }
  return true;
}

bool IsEscaped(char c) { return c == '\'' || c == '"' || c == '\\'; }

// The literal that opens at text[open]; nullopt when it never closes. Most
// have no backslash before their first closing quote and are a view of
// text; the others are unescaped into storage, their runs between escapes
// copied whole.
std::optional<std::string_view> Literal(std::string_view text, std::size_t open, std::string& storage) {
  const char quote = text[open];
  const std::size_t close = text.find(quote, open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view plain = text.substr(open + 1, close - open - 1);
  if (plain.find('\\') == std::string_view::npos) return plain;
  storage.clear();
  std::size_t run = open + 1;
  for (std::size_t i = run; i < text.size(); ++i) {
    const char c = text[i];
    if (c == quote) {
      storage.append(text.substr(run, i - run));
      return std::string_view(storage);
    }
    if (c == '\\' && i + 1 < text.size() && IsEscaped(text[i + 1])) {
      storage.append(text.substr(run, i - run));
      run = ++i;  // the escaped character begins the next run
    }
  }
  return std::nullopt;
}

// The literal of a call as nearly all are written: "javascript:" in lower
// case, then the call, whose first literal holds no backslash. Read in one
// pass, as a view of href, where nothing up to the literal's end is a
// control character or space: tidying would leave all of that as it is.
// kUnsettled for anything else, which the full reading settles.
enum class Quick { kFound, kUnsettled };
Quick QuickLiteral(std::string_view href, std::string_view& literal) {
  const std::size_t size = href.size();
  if (size <= kScheme.size() || href.compare(0, kScheme.size(), kScheme) != 0) return Quick::kUnsettled;
  const auto unsettling = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  std::size_t i = kScheme.size();
  while (i < size && href[i] != '(') {
    if (unsettling(href[i])) return Quick::kUnsettled;
    ++i;
  }
  int depth = 0;
  for (; i < size; ++i) {
    const char c = href[i];
    if (unsettling(c)) return Quick::kUnsettled;
    if (c == '\'' || c == '"') {
      const std::size_t start = i + 1;
#ifdef LH_HAVE_SSE2
      if (size - start >= 16) {
        // Most literals end within sixteen bytes: the first byte of them
        // that is the quote, a backslash, a control character or a space.
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(href.data() + start));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x20)), block);
        const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(c)),
                                           _mm_cmpeq_epi8(block, _mm_set1_epi8('\\')));
        const auto stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, marks)));
        if (stops == 0) return Quick::kUnsettled;
        const std::size_t end = start + static_cast<std::size_t>(__builtin_ctz(stops));
        if (href[end] != c) return Quick::kUnsettled;
        literal = href.substr(start, end - start);
        return Quick::kFound;
      }
#endif
      for (std::size_t end = start; end < size; ++end) {
        if (href[end] == c) {
          literal = href.substr(start, end - start);
          return Quick::kFound;
        }
        if (href[end] == '\\' || unsettling(href[end])) return Quick::kUnsettled;
      }
      return Quick::kUnsettled;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return Quick::kUnsettled;
  }
  return Quick::kUnsettled;
}

}  // namespace

namespace script_call_internal {

// Compares the scheme as the parser would see it without copying the href.
bool HasScriptScheme(std::string_view href) {
  while (!href.empty() && IsC0ControlOrSpace(href.front())) href.remove_prefix(1);
  // Its first letter, which no tab or line break can precede, rules out
  // nearly every other link.
  if (href.empty() || AsciiLower(href.front()) != kScheme.front()) return false;
  if (href.substr(0, kScheme.size()) == kScheme) return true;  // as nearly all are written
  std::size_t matched = 0;
  for (std::size_t i = 0; i < href.size() && matched < kScheme.size(); ++i) {
    if (IsTabOrNewline(href[i])) continue;
    if (AsciiLower(href[i]) != kScheme[matched++]) return false;
  }
  return matched == kScheme.size();
}

}  // namespace script_call_internal

std::optional<std::string_view> ScriptCallAddress(std::string_view href, std::string& storage) {
  std::string_view quick;
  if (QuickLiteral(href, quick) == Quick::kFound) return quick;
  const CleanInput cleaned(href);  // the href as the URL parser sees it
  const std::string_view script = cleaned.Text();
  if (!StartsWithScheme(script)) return std::nullopt;
  const std::size_t open = script.find('(', kScheme.size());
  if (open == std::string::npos) return std::nullopt;
  int depth = 0;
  for (std::size_t i = open; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '\'' || c == '"') {
      const std::optional<std::string_view> literal = Literal(script, i, storage);
      // A view of text tidied apart from href would not outlive it.
      if (!literal || !cleaned.IsCopy() || literal->data() == storage.data()) return literal;
      storage.assign(*literal);
      return std::string_view(storage);
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptCallAddress(std::string_view href) {
  std::string storage;
  const std::optional<std::string_view> address = ScriptCallAddress(href, storage);
  if (!address) return std::nullopt;
  return std::string(*address);
}

}  // namespace linkhaul
