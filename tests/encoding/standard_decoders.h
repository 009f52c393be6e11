/*
 * Decodes a whole text by taking bytes off the front of a queue and handing them to the steps of
 * the chosen encoding. Between steps, lead_, second_ and third_ hold the bytes of a character that
 * is not complete yet, with 0 for none. A step that finds a broken sequence may put bytes back,
 * and the loop in Decode then reads them again as the start of something new. What is still
 * pending when the queue runs empty becomes a single U+FFFD.
 */
#pragma once
// The Encoding Standard's decoders for the East Asian multi-byte encodings,
// written out step by step as the standard gives them: one byte at a time,
// with the queue that bytes are put back into. Slow and plain, to check the
// product's decoders against. They look up the same generated indexes; the
// indexes themselves are checked against published points separately.
#include <deque>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "encoding/cjk_index_tables.h"
#include "encoding/encoding.h"
#include "encoding/gb18030_tables.h"

namespace linkhaul::test {

// Use a new object for each text: Decode refills the queue but does not clear bytes left pending
// by an earlier call.
class StandardDecoder {
 public:
  explicit StandardDecoder(Encoding encoding) : encoding_(encoding) {}

  std::string Decode(std::string_view bytes) {
    queue_.assign(bytes.begin(), bytes.end());
    std::string out;
    while (!queue_.empty()) {
      // char may be signed; without the cast, bytes from 0x80 up could turn negative and miss the
      // range checks.
      const auto byte = static_cast<unsigned char>(queue_.front());
      queue_.pop_front();
      Step(byte, out);
    }
    if (lead_ != 0 || second_ != 0 || third_ != 0) out += kReplacementUtf8;  // end of queue inside a character
    return out;
  }

 private:
  static bool In(unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; }

  void Emit(char32_t codePoint, std::string& out) { AppendUtf8(out, codePoint); }
  void Error(std::string& out) { out += kReplacementUtf8; }
  // Goes to the front, so several bytes must be restored last one first to be read again in their
  // old order.
  void Restore(unsigned char byte) { queue_.push_front(static_cast<char>(byte)); }

  // The index's code point, 0 for none.
  void FromIndex(char32_t codePoint, unsigned char byte, std::string& out) {
    if (codePoint != 0) return Emit(codePoint, out);
    // An ASCII byte after a bad lead is kept as text, so a broken pair does not swallow a "<". A
    // higher byte is lost together with the lead, under one U+FFFD. Callers clear lead_ first, or
    // the restored byte would be taken as a second byte again.
    if (byte < 0x80) Restore(byte);
    Error(out);
  }

  void Step(unsigned char byte, std::string& out) {
    switch (encoding_) {
      case Encoding::kShiftJis:
        return ShiftJis(byte, out);
      case Encoding::kEucJp:
        return EucJp(byte, out);
      case Encoding::kGbk:
      case Encoding::kGb18030:
        return Gb18030(byte, out);
      case Encoding::kBig5:
        return Big5(byte, out);
      // EUC-KR is the default, so another encoding passed to the constructor would be read as
      // EUC-KR without notice.
      default:
        return EucKr(byte, out);
    }
  }

  void ShiftJis(unsigned char byte, std::string& out) {
    if (lead_ != 0) {
      const unsigned lead = lead_;
      lead_ = 0;
      // A lead has 188 second bytes, 0x40 to 0x7E and 0x80 to 0xFC; the larger offset closes the
      // gap at 0x7F. The lead offsets close the gap between 0x9F (row 30) and 0xE0 (row 31) in the
      // same way. For 0x93 0xFA the pointer is 18 * 188 + 185 = 3569.
      const unsigned offset = byte < 0x7F ? 0x40 : 0x41;
      const unsigned leadOffset = lead < 0xA0 ? 0x81 : 0xC1;
      if (In(byte, 0x40, 0x7E) || In(byte, 0x80, 0xFC)) {
        const unsigned pointer = (lead - leadOffset) * 188 + byte - offset;
        // Private use characters are computed, not looked up: 0xF0 0x40 gives 47 * 188 = 8836 and
        // so U+E000, and pointer 10715 gives U+E757.
        if (In(pointer, 8836, 10715)) return Emit(0xE000 - 8836 + pointer, out);
        return FromIndex(kJis0208Index[pointer], byte, out);
      }
      return FromIndex(0, byte, out);
    }
    if (byte <= 0x80) return Emit(byte, out);
    // Half-width katakana take one byte: 0xB6 becomes U+FF76.
    if (In(byte, 0xA1, 0xDF)) return Emit(0xFF61 - 0xA1 + byte, out);
    if (In(byte, 0x81, 0x9F) || In(byte, 0xE0, 0xFC)) {
      lead_ = byte;
      return;
    }
    Error(out);
  }

  void EucJp(unsigned char byte, std::string& out) {
    if (lead_ == 0x8E && In(byte, 0xA1, 0xDF)) {
      lead_ = 0;
      return Emit(0xFF61 - 0xA1 + byte, out);
    }
    // Drops the 0x8F and keeps this byte as the lead, so the third byte is handled as an ordinary
    // pair; jis0212_ remembers which index that pair belongs to.
    if (lead_ == 0x8F && In(byte, 0xA1, 0xFE)) {
      jis0212_ = true;
      lead_ = byte;
      return;
    }
    if (lead_ != 0) {
      const unsigned lead = lead_;
      lead_ = 0;
      char32_t codePoint = 0;
      // The lead may still be 0x8E or 0x8F here, after a byte that does not fit it. Without the
      // check on it, the unsigned subtraction below would wrap round to a pointer far outside the
      // index.
      if (In(lead, 0xA1, 0xFE) && In(byte, 0xA1, 0xFE)) {
        const unsigned pointer = (lead - 0xA1) * 94 + byte - 0xA1;
        codePoint = jis0212_ ? kJis0212Index[pointer] : kJis0208Index[pointer];
      }
      // Cleared after failed lookups too, or the next two-byte character would be looked up in JIS
      // X 0212.
      jis0212_ = false;
      return FromIndex(codePoint, byte, out);
    }
    if (byte < 0x80) return Emit(byte, out);
    if (byte == 0x8E || byte == 0x8F || In(byte, 0xA1, 0xFE)) {
      lead_ = byte;
      return;
    }
    Error(out);
  }

  void Gb18030(unsigned char byte, std::string& out) {
    // The deepest state is tested first, because lead_ and second_ stay set while third_ is
    // filled.
    if (third_ != 0) {
      if (!In(byte, 0x30, 0x39)) {
        // Gives up the first byte alone. 81 30 81 41 yields U+FFFD, then "0", then the pair 81 41.
        Restore(byte);
        Restore(third_);
        Restore(second_);
        lead_ = second_ = third_ = 0;
        return Error(out);
      }
      // The bytes count like digits with 10, 126 and 10 values after the first, hence 10, 1260 and
      // 12600. 95 32 82 36 gives 20 * 12600 + 2 * 1260 + 10 + 6 = 254536, which is U+20000.
      const std::uint32_t pointer =
          (lead_ - 0x81u) * 12600 + (second_ - 0x30u) * 1260 + (third_ - 0x81u) * 10 + byte - 0x30u;
      lead_ = second_ = third_ = 0;
      const std::optional<char32_t> codePoint = Gb18030RangesCodePoint(pointer);
      if (!codePoint) return Error(out);
      return Emit(*codePoint, out);
    }
    if (second_ != 0) {
      if (In(byte, 0x81, 0xFE)) {
        third_ = byte;
        return;
      }
      Restore(byte);
      Restore(second_);
      lead_ = second_ = 0;
      return Error(out);
    }
    if (lead_ != 0) {
      if (In(byte, 0x30, 0x39)) {
        second_ = byte;
        return;
      }
      const unsigned lead = lead_;
      lead_ = 0;
      const unsigned offset = byte < 0x7F ? 0x40 : 0x41;
      char32_t codePoint = 0;
      if (In(byte, 0x40, 0x7E) || In(byte, 0x80, 0xFE)) codePoint = kGb18030Index[(lead - 0x81) * 190 + byte - offset];
      return FromIndex(codePoint, byte, out);
    }
    if (byte < 0x80) return Emit(byte, out);
    if (byte == 0x80) return Emit(0x20AC, out);
    if (In(byte, 0x81, 0xFE)) {
      lead_ = byte;
      return;
    }
    Error(out);
  }

  void Big5(unsigned char byte, std::string& out) {
    if (lead_ != 0) {
      const unsigned lead = lead_;
      lead_ = 0;
      // 63 second bytes up to 0x7E and 94 from 0xA1 make 157 for a lead; 0xA1 - 0x62 is 63,
      // following directly on 0x7E.
      const unsigned offset = byte < 0x7F ? 0x40 : 0x62;
      if (In(byte, 0x40, 0x7E) || In(byte, 0xA1, 0xFE)) {
        const unsigned pointer = (lead - 0x81) * 157 + byte - offset;
        // These four pairs stand for a letter and a combining mark. An index entry holds one code
        // point, so they are written out here; 0x88 0x62 is 7 * 157 + 34 = 1133.
        switch (pointer) {
          case 1133:
            return Emit(0x00CA, out), Emit(0x0304, out);
          case 1135:
            return Emit(0x00CA, out), Emit(0x030C, out);
          case 1164:
            return Emit(0x00EA, out), Emit(0x0304, out);
          case 1166:
            return Emit(0x00EA, out), Emit(0x030C, out);
          default:
            return FromIndex(Big5CodePoint(pointer), byte, out);
        }
      }
      return FromIndex(0, byte, out);
    }
    if (byte < 0x80) return Emit(byte, out);
    if (In(byte, 0x81, 0xFE)) {
      lead_ = byte;
      return;
    }
    Error(out);
  }

  void EucKr(unsigned char byte, std::string& out) {
    if (lead_ != 0) {
      const unsigned lead = lead_;
      lead_ = 0;
      char32_t codePoint = 0;
      // Second bytes in the gaps of this range need no check of their own: the index holds 0
      // there, as for 0x81 0x5B, pointer 26, and FromIndex makes that an error.
      if (In(byte, 0x41, 0xFE)) codePoint = kEucKrIndex[(lead - 0x81) * 190 + byte - 0x41];
      return FromIndex(codePoint, byte, out);
    }
    if (byte < 0x80) return Emit(byte, out);
    if (In(byte, 0x81, 0xFE)) {
      lead_ = byte;
      return;
    }
    Error(out);
  }

  Encoding encoding_;
  std::deque<char> queue_;
  unsigned char lead_ = 0;  // Shift_JIS, EUC-JP, Big5 and EUC-KR lead; gb18030 first
  unsigned char second_ = 0;
  unsigned char third_ = 0;
  bool jis0212_ = false;
};

}  // namespace linkhaul::test
