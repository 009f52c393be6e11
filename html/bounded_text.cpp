#include "html/bounded_text.h"

#include <algorithm>
#include <cstdint>

#include "base/byte_scan.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

constexpr std::size_t kFirstRoom = 64;

// HTML white space, which separates the words of a link's text.
constexpr ByteSet kWordBreak{" \t\n\f\r"};

template <typename Word>
Word Load(const char* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Bytes from..from+length (2 to 15 of them) to out, as two loads and two
// stores that overlap.
void CopyShort(char* out, const char* from, std::size_t length) {
  if (length >= 8) {
    const auto head = Load<std::uint64_t>(from);
    const auto tail = Load<std::uint64_t>(from + length - 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + length - 8, &tail, 8);
  } else if (length >= 4) {
    const auto head = Load<std::uint32_t>(from);
    const auto tail = Load<std::uint32_t>(from + length - 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + length - 4, &tail, 4);
  } else {
    const auto head = Load<std::uint16_t>(from);
    const auto tail = Load<std::uint16_t>(from + length - 2);
    std::memcpy(out, &head, 2);
    std::memcpy(out + length - 2, &tail, 2);
  }
}

// The bytes hold no control character (so no white space but spaces) and
// no two spaces side by side.
#ifdef LH_HAVE_SSE2
// Only the lanes set in used are bytes of the text; the others are zero.
bool IsPlainWords(__m128i bytes, unsigned used) {
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
  const auto spaces = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
  return (static_cast<unsigned>(_mm_movemask_epi8(control)) & used) == 0 && (spaces & (spaces >> 1)) == 0;
}
#else
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// Eight of them: a lane borrows from the next only when its byte is below
// 0x20 (a control character, found either way), and the additions never
// carry out of a lane.
bool IsPlainWords(std::uint64_t bytes) {
  const bool control = ((bytes - kEachByte * 0x20) & ~bytes & kEachByte * 0x80) != 0;
  const std::uint64_t diff = bytes ^ (kEachByte * 0x20);
  const std::uint64_t spaces = ~(((diff & kEachByte * 0x7F) + kEachByte * 0x7F) | diff) & (kEachByte * 0x80);
  return !control && (spaces & (spaces >> 8)) == 0;
}
#endif

}  // namespace

void BoundedText::Append(const BoundedText& other) {
  if (collapse_ && other.leadingSpace_) SawSpace();
  if (collapse_ && other.collapse_) {
    AppendWords(other.View());
  } else {
    Append(other.View());
  }
  if (collapse_ && other.pendingSpace_) SawSpace();
  // What other left out cannot be put back after it.
  cut_ = cut_ || other.cut_;
}

void BoundedText::ShrinkRoom(std::size_t bytes) {
  room_.resize(bytes);
  room_.shrink_to_fit();
}

void BoundedText::SawSpace() {
  if (size_ == 0) {
    leadingSpace_ = true;
  } else {
    pendingSpace_ = true;
  }
}

void BoundedText::Grow(std::size_t bytes) {
  room_.resize(std::min(capacity_, std::max({bytes, 2 * room_.size(), kFirstRoom})));
}

inline void BoundedText::PutWords(std::string_view words, std::size_t space) {
  Reserve(size_ + space + words.size());
  if (space == 1) room_[size_++] = ' ';
  std::memcpy(&room_[size_], words.data(), words.size());
  size_ += words.size();
  pendingSpace_ = false;
}

// Short texts (a link's words between two tags) that Append did not take
// whole are collapsed byte by byte as they are copied when they fit whole;
// longer ones are first checked sixteen bytes at a time, as most have their
// words one space apart already and then go in whole.
void BoundedText::AppendText(std::string_view text) {
  if (text.size() >= kLongText || text.size() >= capacity_ - size_) {
    AppendLongText(text);
    return;
  }
  // Collapsed, the text and a space before it fit.
  Reserve(size_ + text.size() + 1);
  char* const base = &room_[0];
  char* out = base + size_;
  const char* in = text.data();
  const char* const stop = in + text.size();
  if (size_ == 0 && kWordBreak[*in]) {
    // White space before the first character kept is leading, not pending.
    leadingSpace_ = true;
    while (in < stop && kWordBreak[*in]) ++in;
  }
  unsigned pending = pendingSpace_ ? 1 : 0;
  for (; in < stop; ++in) {
    const char c = *in;
    if (kWordBreak[c]) {
      pending = 1;
      continue;
    }
    *out = ' ';
    out += pending;
    pending = 0;
    *out++ = c;
  }
  pendingSpace_ = pending != 0;
  size_ = static_cast<std::size_t>(out - base);
}

// What AppendWords does, without the tests that Append made already.
void BoundedText::AppendLongText(std::string_view text) {
  const std::size_t space = pendingSpace_ ? 1 : 0;
  if (IsCollapsed(text) && space + text.size() <= capacity_ - size_) {
    PutWords(text, space);
  } else {
    AppendCollapsed(text);
  }
}

// A short text (4 to 15 bytes, which fit with a space before them) whose
// white space is single spaces, as most of a link's words come: copied
// whole, a space at either end only noted. Any other text goes to
// AppendText, as a last call (a caller keeps nothing in registers for it).
void BoundedText::AppendShortWords(std::string_view text) {
  const char* const p = text.data();
  const std::size_t size = text.size();
  // Room for it and a space before it: the rare text that needs more goes
  // the slower way, which makes it.
  if (size_ + size + 1 > room_.size()) {
    AppendText(text);
    return;
  }
  // The first and the last eight bytes (or four), which overlap.
#ifdef LH_HAVE_SSE2
  const bool plain =
      size >= 8
          ? IsPlainWords(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + size - 8))),
                         0xFFFF)
          : IsPlainWords(
                _mm_unpacklo_epi32(_mm_cvtsi32_si128(Load<int>(p)), _mm_cvtsi32_si128(Load<int>(p + size - 4))), 0xFF);
#else
  const bool plain =
      size >= 8 ? IsPlainWords(Load<std::uint64_t>(p)) && IsPlainWords(Load<std::uint64_t>(p + size - 8))
                : IsPlainWords(Load<std::uint32_t>(p) | std::uint64_t{Load<std::uint32_t>(p + size - 4)} << 32);
#endif
  if (!plain) {
    AppendText(text);
    return;
  }
  std::size_t begin = 0;
  if (p[0] == ' ') {
    SawSpace();
    begin = 1;
  }
  const bool spaceAfter = p[size - 1] == ' ';
  const std::size_t length = size - begin - (spaceAfter ? 1 : 0);  // 2 or more
  char* out = &room_[size_];
  if (pendingSpace_) *out++ = ' ';
  CopyShort(out, p + begin, length);
  size_ = static_cast<std::size_t>(out + length - room_.data());
  pendingSpace_ = spaceAfter;
}

bool BoundedText::IsCollapsed(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  if (kWordBreak[p[0]] || kWordBreak[p[size - 1]]) return false;
#ifdef LH_HAVE_SSE2
  if (size >= 16) {
    // Sixteen bytes at a time, the last block overlapping the one before:
    // no byte up to CR (tab, line feed, form feed, CR, and the rare
    // controls among them, which only send the text the slower way), and
    // no space next to a space (within a block, or across its start).
    for (std::size_t i = 0;; i += 16) {
      if (i + 16 > size) i = size - 16;
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i breaks = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8('\r')), block);
      const unsigned spaces = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(' '))));
      if (_mm_movemask_epi8(breaks) != 0 || (spaces & (spaces >> 1)) != 0) return false;
      if (i > 0 && (spaces & 1) != 0 && p[i - 1] == ' ') return false;
      if (i + 16 == size) return true;
    }
  }
#endif
  bool space = false;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = p[i];
    if (!kWordBreak[c]) {
      space = false;
    } else if (c != ' ' || space) {
      return false;
    } else {
      space = true;
    }
  }
  return true;
}

void BoundedText::AppendCollapsed(std::string_view text) {
  // Room for the whole text collapsed and a space, within the capacity.
  Reserve(std::min(capacity_, size_ + text.size() + 1));
  char* const base = &room_[0];
  char* const limit = base + std::min(capacity_, room_.size());
  char* out = base + size_;
  bool leading = leadingSpace_;
  bool pending = pendingSpace_;
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in < end) {
    if (kWordBreak[*in]) {
      (out == base ? leading : pending) = true;
      ++in;
      continue;
    }
    // A word: copied as it is, after one space for the white space before.
    const char* word = in;
    in = kWordBreak.Find(in, end);
    const std::size_t space = pending ? 1 : 0;
    const std::size_t length = static_cast<std::size_t>(in - word);
    if (space + length > static_cast<std::size_t>(limit - out)) {
      cut_ = true;
      if (out + space >= limit) break;  // nothing of the word fits; no space at the end
      if (space == 1) *out++ = ' ';
      std::size_t keep = static_cast<std::size_t>(limit - out);
      // Never keep part of a character.
      while (keep > 0 && IsUtf8Continuation(word[keep])) --keep;
      std::memcpy(out, word, keep);
      out += keep;
      if (keep == 0 && space == 1) --out;
      pending = false;
      break;
    }
    if (space == 1) *out++ = ' ';
    pending = false;
    std::memcpy(out, word, length);
    out += length;
  }
  size_ = static_cast<std::size_t>(out - base);
  leadingSpace_ = leading;
  pendingSpace_ = pending && !cut_;
}

// Text collapsed already (words with one space between them) goes in
// whole when it fits, as AppendCollapsed would put it.
void BoundedText::AppendWords(std::string_view words) {
  if (cut_ || words.empty()) return;
  const std::size_t space = pendingSpace_ ? 1 : 0;
  if (space + words.size() > capacity_ - size_) return AppendCollapsed(words);
  PutWords(words, space);
}


void BoundedText::AppendCapped(std::string_view text) {
  std::size_t keep = std::min(text.size(), capacity_ - size_);
  if (keep < text.size()) {
    // Never keep part of a character: step back over continuation bytes to
    // the start of the character that does not fit.
    while (keep > 0 && IsUtf8Continuation(text[keep])) --keep;
    cut_ = true;
  }
  Reserve(size_ + keep);
  if (keep > 0) std::memcpy(&room_[size_], text.data(), keep);
  size_ += keep;
}

}  // namespace linkhaul
