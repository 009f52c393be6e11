// ISO-2022-JP switches between character sets with escape sequences, so
// its state is ours to keep across chunks: the escape sequences are read
// here and its JIS X 0208 characters looked up in the Encoding Standard's
// table.
#include <cstring>
#include <string>

#include "base/byte_scan.h"  // LH_HAVE_SSE2
#include "base/utf8.h"
#include "encoding/byte_range.h"
#include "encoding/cjk_index_tables.h"
#include "encoding/decoders.h"
#include "encoding/index_words.h"

namespace linkhaul {
namespace {

constexpr unsigned char kEsc = 0x1B;

// The bytes that end a run of ASCII: shift codes and escape (one compare for most bytes).
bool Switches(unsigned char c) { return c <= kEsc && (c == 0x0E || c == 0x0F || c == kEsc); }

// Where the run of text in one-byte characters from i ends: at a shift code,
// an escape or a byte of 0x80 or above.
std::size_t OneByteRunEnd(const unsigned char* data, std::size_t i, std::size_t size) {
#ifdef LH_HAVE_SSE2
  const __m128i escape = _mm_set1_epi8(kEsc);
  const __m128i shiftBits = _mm_set1_epi8(static_cast<char>(0xFE));
  const __m128i shift = _mm_set1_epi8(0x0E);  // 0x0E and 0x0F
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i switches =
        _mm_or_si128(_mm_cmpeq_epi8(block, escape), _mm_cmpeq_epi8(_mm_and_si128(block, shiftBits), shift));
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(block, switches)));
    if (stops != 0) return i + static_cast<std::size_t>(__builtin_ctz(stops));
  }
#endif
  while (i < size && data[i] < 0x80 && !Switches(data[i])) ++i;
  return i;
}

// Where the run of bytes from i that can be the row or cell of a JIS X 0208
// character (0x21 to 0x7E) ends.
std::size_t RowCellRunEnd(const unsigned char* data, std::size_t i, std::size_t size) {
#ifdef LH_HAVE_SSE2
  const __m128i first = _mm_set1_epi8(0x21);
  const __m128i span = _mm_set1_epi8(0x7E - 0x21);
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), first);
    // In the range: no more than the span, as an unsigned byte.
    const __m128i inside = _mm_cmpeq_epi8(_mm_min_epu8(block, span), block);
    const unsigned outside = ~static_cast<unsigned>(_mm_movemask_epi8(inside)) & 0xFFFFu;
    if (outside != 0) return i + static_cast<std::size_t>(__builtin_ctz(outside));
  }
#endif
  while (i < size && InRange(data[i], 0x21, 0x7E)) ++i;
  return i;
}

class Iso2022JpDecoder final : public TextDecoder::Impl {
 public:
  void Decode(std::string_view bytes, bool last, std::string& out) override {
    const std::size_t length = DecodeIntoRoom(bytes, last);  // first: it may move the room
    out.append(room_.data(), length);
  }

  // The text is handed on from the decoder's own room, without a copy.
  TextDecoder::Pieces DecodeInPlace(std::string_view bytes, bool last, std::string& scratch) override {
    scratch.clear();
    const std::size_t length = DecodeIntoRoom(bytes, last);
    return {scratch, std::string_view(room_.data(), length)};
  }

 private:
  enum class State { kAscii, kRoman, kKatakana, kLeadByte, kTrailByte, kEscapeStart, kEscape };

  // Writes the text of bytes into room_ and gives its length.
  std::size_t DecodeIntoRoom(std::string_view bytes, bool last) {
    // No byte gives more than three bytes of UTF-8. The margin takes what
    // an escape sequence cut at the chunk's start or at the stream's end
    // gives (at most 15 bytes together) and a word's fourth byte. Grown,
    // never shrunk: a string grown for every chunk is zeroed first.
    const std::size_t most = 3 * bytes.size() + 32;
    if (room_.size() < most) room_.resize(most);
    char* const begin = &room_[0];
    char* put = begin;
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (state_ == State::kAscii) {
        const std::size_t end = OneByteRunEnd(data, i, bytes.size());
        if (end > i) {
          std::memcpy(put, bytes.data() + i, end - i);
          put += end - i;
          output_ = false;
          i = end;
          continue;
        }
      }
      if (state_ == State::kLeadByte) {
        const std::size_t end = ReadPairs(data, i, bytes.size(), put);
        if (end > i) {
          output_ = false;
          i = end;
          continue;
        }
      }
      if (data[i] == kEsc && state_ <= State::kLeadByte && i + 2 < bytes.size()) {
        // An escape sequence whole in the chunk, as nearly all are, read at once.
        const State next = Designation(data[i + 1], data[i + 2]);
        if (next != State::kEscape) {
          Switch(next, put);
          i += 3;
          continue;
        }
      }
      if (Step(data[i], put)) ++i;
    }
    if (last) End(put);
    return static_cast<std::size_t>(put - begin);
  }

  static void Character(char32_t codePoint, char*& put) { put += EncodeUtf8(codePoint, put); }

  static void Invalid(char*& put) {
    std::memcpy(put, kReplacementUtf8.data(), kReplacementUtf8.size());
    put += kReplacementUtf8.size();
  }

  // A JIS X 0208 character, by its row and cell bytes (0x21-0x7E each).
  static void Jis0208(unsigned char lead, unsigned char trail, char*& put) {
    const char16_t codePoint = kJis0208Index[(lead - 0x21u) * 94 + trail - 0x21u];
    if (codePoint != 0) {
      Character(codePoint, put);
    } else {
      Invalid(put);
    }
  }

  // Writes the whole JIS X 0208 characters from data[i] on, as Step would
  // one byte at a time; gives where they end.
  std::size_t ReadPairs(const unsigned char* data, std::size_t i, std::size_t size, char*& put) {
    const std::size_t end = i + ((RowCellRunEnd(data, i, size) - i) & ~std::size_t{1});
    // Walked by a pointer held in a register: put itself, written through a
    // char pointer, would be read back from memory after every store.
    char* out = put;
    const std::uint32_t* const words = words_.Words();
    for (; i < end; i += 2) {
      const std::size_t pointer = (data[i] - 0x21u) * 94 + data[i + 1] - 0x21u;
      std::uint32_t found = words[pointer];
      if (found == 0 && words_.Make(pointer)) found = words[pointer];  // its block was not made yet
      const std::uint32_t word = found != 0 ? found : kReplacementWord;  // a pointer without a character
      std::memcpy(out, &word, 4);  // the bytes past the character are written over next, or lie in the margin
      out += word >> 24;
    }
    put = out;
    return end;
  }

  // Reads one byte; false when the byte is to be read again in the state
  // the step left.
  bool Step(unsigned char byte, char*& put) {
    if (byte == kEsc && state_ <= State::kLeadByte) {
      state_ = State::kEscapeStart;
      return true;
    }
    switch (state_) {
      case State::kAscii:
      case State::kRoman:
        output_ = false;
        if (byte >= 0x80 || byte == 0x0E || byte == 0x0F) {
          Invalid(put);
        } else if (state_ == State::kRoman && byte == 0x5C) {
          Character(0x00A5, put);
        } else if (state_ == State::kRoman && byte == 0x7E) {
          Character(0x203E, put);
        } else {
          Character(byte, put);
        }
        return true;
      case State::kKatakana:
        output_ = false;
        if (InRange(byte, 0x21, 0x5F)) {
          Character(0xFF61 - 0x21 + byte, put);
        } else {
          Invalid(put);
        }
        return true;
      case State::kLeadByte:
        output_ = false;
        if (InRange(byte, 0x21, 0x7E)) {
          lead_ = byte;
          state_ = State::kTrailByte;
        } else {
          Invalid(put);
        }
        return true;
      case State::kTrailByte:
        if (byte == kEsc) {
          state_ = State::kEscapeStart;
          Invalid(put);
          return true;
        }
        state_ = State::kLeadByte;
        if (InRange(byte, 0x21, 0x7E)) {
          Jis0208(lead_, byte, put);
        } else {
          Invalid(put);
        }
        return true;
      case State::kEscapeStart:
        if (byte == 0x24 || byte == 0x28) {
          lead_ = byte;
          state_ = State::kEscape;
          return true;
        }
        output_ = false;
        state_ = outputState_;
        Invalid(put);
        return false;
      case State::kEscape:
        return Designate(byte, put);
    }
    return true;
  }

  // The state that the escape sequence of an escape, leading and byte
  // switches to; kEscape when they are none.
  static State Designation(unsigned char leading, unsigned char byte) {
    if (leading == 0x28 && byte == 0x42) return State::kAscii;
    if (leading == 0x28 && byte == 0x4A) return State::kRoman;
    if (leading == 0x28 && byte == 0x49) return State::kKatakana;
    if (leading == 0x24 && (byte == 0x40 || byte == 0x42)) return State::kLeadByte;
    return State::kEscape;
  }

  void Switch(State next, char*& put) {
    lead_ = 0;
    state_ = outputState_ = next;
    // Two escape sequences with nothing between them are an error.
    if (output_) Invalid(put);
    output_ = true;
  }

  // The last byte of an escape sequence.
  bool Designate(unsigned char byte, char*& put) {
    const unsigned char leading = lead_;
    lead_ = 0;
    const State next = Designation(leading, byte);
    if (next != State::kEscape) {
      Switch(next, put);
      return true;
    }
    // Not an escape sequence: its bytes are read again as text.
    output_ = false;
    state_ = outputState_;
    Invalid(put);
    Step(leading, put);
    return false;
  }

  // The end of the stream in the middle of a character or an escape sequence.
  void End(char*& put) {
    while (true) {
      switch (state_) {
        case State::kTrailByte:
          state_ = State::kLeadByte;
          Invalid(put);
          return;
        case State::kEscapeStart:
          output_ = false;
          state_ = outputState_;
          Invalid(put);
          break;
        case State::kEscape: {
          const unsigned char leading = lead_;
          lead_ = 0;
          output_ = false;
          state_ = outputState_;
          Invalid(put);
          Step(leading, put);
          break;
        }
        default:
          return;
      }
    }
  }

  std::string room_;
  State state_ = State::kAscii;
  IndexWords words_ = Jis0208Words();
  State outputState_ = State::kAscii;
  unsigned char lead_ = 0;
  bool output_ = false;
};

}  // namespace

std::unique_ptr<TextDecoder::Impl> MakeIso2022JpDecoder() { return std::make_unique<Iso2022JpDecoder>(); }

}  // namespace linkhaul
