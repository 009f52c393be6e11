// The East Asian multi-byte encodings. Our own code groups the bytes into
// characters and finds the errors, by the rules browsers follow. Japanese
// pages are read with the Encoding Standard's own table (the system's
// converter, called for every few characters, was most of their reading
// time); for the others the system's table gives the characters, in batches
// of whole characters so that a character cut between two chunks is never
// handed over in halves. What follows the rules rather than a table
// (half-width katakana, user-defined characters in Shift_JIS, gb18030's
// four-byte forms) is computed here.
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "base/ascii_run.h"
#include "encoding/big5_corrections.h"
#include "encoding/decoders.h"
#include "base/error.h"
#include "encoding/gb18030_tables.h"
#include "encoding/jis0208_table.h"
#include "encoding/system_batch.h"
#include "base/utf8.h"
#include "encoding/byte_range.h"

namespace linkhaul {
namespace {

// What the bytes at a position are.
struct Unit {
  enum Kind {
    kSystem,      // a character for the system's table, as it stands
    kSecondary,   // a character for the second table (EUC-JP's JIS X 0212 part)
    kOwn,         // a character computed here: codePoint (and second, if not 0)
    kError,       // no character: U+FFFD
    kIncomplete,  // the start of a character the bytes at hand end inside
  } kind;
  std::size_t length;  // bytes taken
  char32_t codePoint = 0;
  char32_t second = 0;
};

Unit System(std::size_t length) { return {Unit::kSystem, length}; }
Unit Own(char32_t codePoint, std::size_t length) { return {Unit::kOwn, length, codePoint}; }
Unit Incomplete() { return {Unit::kIncomplete, 0}; }
// A byte that cannot follow the lead byte ends the error before it when it
// is ASCII (it is read again), and is part of it otherwise.
Unit BadTrail(unsigned char trail, std::size_t at) { return {Unit::kError, trail < 0x80 ? at : at + 1}; }
Unit Invalid(std::size_t length) { return {Unit::kError, length}; }


// Each scanner reads the unit at bytes[0], a byte of 0x80 or above, with
// available bytes at hand.
using Scanner = Unit (*)(const unsigned char* bytes, std::size_t available);

// A JIS X 0208 character by its pointer; an error (of the lead alone when
// trail is ASCII) where the table has none.
Unit Jis0208(unsigned pointer, unsigned char trail) {
  const char16_t codePoint = pointer < kJis0208Size ? kJis0208[pointer] : u'\0';
  return codePoint != 0 ? Own(codePoint, 2) : BadTrail(trail, 1);
}

Unit ScanShiftJis(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  if (lead == 0x80) return Own(0x80, 1);
  if (InRange(lead, 0xA1, 0xDF)) return Own(0xFF61 - 0xA1 + lead, 1);  // half-width katakana
  if (!InRange(lead, 0x81, 0x9F) && !InRange(lead, 0xE0, 0xFC)) return Invalid(1);
  if (available < 2) return Incomplete();
  const unsigned char trail = bytes[1];
  if (!InRange(trail, 0x40, 0x7E) && !InRange(trail, 0x80, 0xFC)) return BadTrail(trail, 1);
  const unsigned pointer = (lead - (lead < 0xA0 ? 0x81u : 0xC1u)) * 188 + trail - (trail < 0x7F ? 0x40u : 0x41u);
  // The user-defined area maps to the private use area, as on Windows.
  if (pointer >= 8836 && pointer <= 10715) return Own(0xE000 - 8836 + pointer, 2);
  return Jis0208(pointer, trail);
}

// EUC-JP's two-byte characters are JIS X 0208, the table Shift_JIS uses.
Unit ScanEucJp(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  if (lead != 0x8E && lead != 0x8F && !InRange(lead, 0xA1, 0xFE)) return Invalid(1);
  if (available < 2) return Incomplete();
  const unsigned char trail = bytes[1];
  if (lead == 0x8E) return InRange(trail, 0xA1, 0xDF) ? Own(0xFF61 - 0xA1 + trail, 2) : BadTrail(trail, 1);
  if (!InRange(trail, 0xA1, 0xFE)) return BadTrail(trail, 1);
  if (lead == 0x8F) {
    if (available < 3) return Incomplete();
    return InRange(bytes[2], 0xA1, 0xFE) ? Unit{Unit::kSecondary, 3} : BadTrail(bytes[2], 2);
  }
  return Jis0208((lead - 0xA1u) * 94 + trail - 0xA1u, trail);
}

Unit ScanGb18030(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  if (lead == 0x80) return Own(0x20AC, 1);
  if (lead == 0xFF) return Invalid(1);
  if (available < 2) return Incomplete();
  const unsigned char second = bytes[1];
  if (InRange(second, 0x30, 0x39)) {
    // Four bytes; a bad third or fourth byte leaves all but the first to be read again.
    if (available < 3) return Incomplete();
    if (!InRange(bytes[2], 0x81, 0xFE)) return Invalid(1);
    if (available < 4) return Incomplete();
    if (!InRange(bytes[3], 0x30, 0x39)) return Invalid(1);
    const std::uint32_t pointer =
        (lead - 0x81u) * 12600 + (second - 0x30u) * 1260 + (bytes[2] - 0x81u) * 10 + (bytes[3] - 0x30u);
    const std::optional<char32_t> codePoint = Gb18030RangesCodePoint(pointer);
    return codePoint ? Own(*codePoint, 4) : Invalid(4);
  }
  if (!InRange(second, 0x40, 0x7E) && !InRange(second, 0x80, 0xFE)) return BadTrail(second, 1);
  const std::optional<char32_t> corrected = Gb18030PairCorrection(lead, second);
  return corrected ? Own(*corrected, 2) : System(2);
}

Unit ScanBig5(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  if (!InRange(lead, 0x81, 0xFE)) return Invalid(1);
  if (available < 2) return Incomplete();
  const unsigned char trail = bytes[1];
  if (!InRange(trail, 0x40, 0x7E) && !InRange(trail, 0xA1, 0xFE)) return BadTrail(trail, 1);
  const unsigned pointer = (lead - 0x81u) * 157 + trail - (trail < 0x7F ? 0x40u : 0x62u);
  // Four pointers stand for a letter with two accents, no precomposed character.
  switch (pointer) {
    case 1133:
      return {Unit::kOwn, 2, 0x00CA, 0x0304};
    case 1135:
      return {Unit::kOwn, 2, 0x00CA, 0x030C};
    case 1164:
      return {Unit::kOwn, 2, 0x00EA, 0x0304};
    case 1166:
      return {Unit::kOwn, 2, 0x00EA, 0x030C};
    default:
      break;
  }
  if (lead == 0xA1 || lead == 0xA2 || lead == 0xA3 || (lead >= 0xC6 && lead <= 0xC8) || lead == 0xF9) {
    const Big5Correction correction = Big5PointerCorrection(pointer);
    if (correction.found) return correction.codePoint != 0 ? Own(correction.codePoint, 2) : BadTrail(trail, 1);
  }
  return System(2);
}

Unit ScanEucKr(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  if (!InRange(lead, 0x81, 0xFE)) return Invalid(1);
  if (available < 2) return Incomplete();
  // Rows 0xC9 and 0xFE are user-defined: code page 949 gives them private-use characters.
  if (!InRange(bytes[1], 0x41, 0xFE) || lead == 0xC9 || lead == 0xFE) return BadTrail(bytes[1], 1);
  return System(2);
}

// Writes codePoint (a Unicode scalar value below 0x10000) at out in UTF-8;
// gives where it ends.
char* PutUtf8(char* out, char32_t codePoint) {
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

// ASCII runs at least this long are copied rather than handed to the system.
constexpr std::size_t kCopiedAscii = 32;
// The longest run of input handed to a batch at once.
constexpr std::size_t kLongestSpan = 64 * 1024;

class MultiByteDecoder final : public TextDecoder::Impl {
 public:
  // ownTable: the scanner gives the characters itself (kOwn, or kSecondary
  // for EUC-JP's second table), so the primary table is never asked and
  // ASCII is copied whatever its length.
  MultiByteDecoder(Encoding encoding, Scanner scan, Encoding table, bool restoreAsciiTrail, bool ownTable = false)
      : scan_(scan), primary_(table, restoreAsciiTrail), ownTable_(ownTable), shiftJis_(scan == ScanShiftJis) {
    if (!ownTable && !primary_.Available()) {
      throw Error("This system cannot read pages in the encoding " + std::string(EncodingName(encoding)));
    }
    if (encoding == Encoding::kEucJp) secondary_ = std::make_unique<SystemBatch>(Encoding::kEucJp, false);
  }

  void Decode(std::string_view bytes, bool last, std::string& out) override {
    std::size_t start = 0;
    if (!carried_.empty() && !FinishCarried(bytes, last, start, out)) return;
    if (shiftJis_) {
      DecodeShiftJis(bytes, start, last, out);
      return;
    }
    const char* const data = bytes.data();
    const auto* const unsignedData = reinterpret_cast<const unsigned char*>(data);
    const std::size_t size = bytes.size();
    std::size_t spanStart = start;  // bytes for the primary batch as they stand
    std::size_t i = start;
    while (i < size) {
      if (unsignedData[i] < 0x80) {
        const std::size_t asciiEnd = AsciiRunEnd(data, i, size);
        if (ownTable_ || asciiEnd - i >= kCopiedAscii) {
          ToPrimary(bytes.substr(spanStart, i - spanStart), out);
          FlushAll(out);
          out.append(data + i, asciiEnd - i);
          spanStart = asciiEnd;
        }
        i = asciiEnd;
        continue;
      }
      const Unit unit = scan_(unsignedData + i, size - i);
      if (unit.kind == Unit::kOwn && spanStart == i && Settled()) {
        AppendUtf8(out, unit.codePoint);
        if (unit.second != 0) AppendUtf8(out, unit.second);
        i += unit.length;
        spanStart = i;
        continue;
      }
      if (unit.kind == Unit::kSystem) {
        i += unit.length;
        if (i - spanStart >= kLongestSpan) {
          ToPrimary(bytes.substr(spanStart, i - spanStart), out);
          spanStart = i;
        }
        continue;
      }
      ToPrimary(bytes.substr(spanStart, i - spanStart), out);
      if (unit.kind == Unit::kIncomplete) {
        EndInside(bytes.substr(i), last, out);
        return;
      }
      Take(unit, bytes.substr(i, unit.length), out);
      i += unit.length;
      spanStart = i;
    }
    ToPrimary(bytes.substr(spanStart), out);
    FlushAll(out);
  }

 private:
  // Shift_JIS needs nothing from the system: every character is written
  // straight into out, which grows once per chunk by the most the bytes can
  // give (three bytes of UTF-8 for each byte) and is cut back after.
  void DecodeShiftJis(std::string_view bytes, std::size_t i, bool last, std::string& out) {
    const char* const data = bytes.data();
    const auto* const unsignedData = reinterpret_cast<const unsigned char*>(data);
    const std::size_t size = bytes.size();
    const std::size_t written = out.size();
    out.resize(written + 3 * (size - i));
    char* const begin = &out[0];
    char* put = begin + written;
    while (i < size) {
      if (unsignedData[i] < 0x80) {
        const std::size_t asciiEnd = AsciiRunEnd(data, i, size);
        std::memcpy(put, data + i, asciiEnd - i);
        put += asciiEnd - i;
        i = asciiEnd;
        continue;
      }
      const Unit unit = ScanShiftJis(unsignedData + i, size - i);
      if (unit.kind == Unit::kIncomplete) {
        out.resize(static_cast<std::size_t>(put - begin));
        EndInside(bytes.substr(i), last, out);
        return;
      }
      put = unit.kind == Unit::kOwn ? PutUtf8(put, unit.codePoint) : PutUtf8(put, kReplacementCharacter);
      i += unit.length;
    }
    out.resize(static_cast<std::size_t>(put - begin));
  }

  // Nothing waits in a batch: text may go straight out.
  bool Settled() const { return primary_.Empty() && (!secondary_ || secondary_->Empty()); }

  void ToPrimary(std::string_view characters, std::string& out) {
    if (characters.empty()) return;
    if (secondary_) secondary_->Flush(out);
    primary_.Add(characters, out);
  }

  void FlushAll(std::string& out) {
    primary_.Flush(out);
    if (secondary_) secondary_->Flush(out);
  }

  // Any unit but kSystem and kIncomplete.
  void Take(const Unit& unit, std::string_view unitBytes, std::string& out) {
    switch (unit.kind) {
      case Unit::kSecondary:
        primary_.Flush(out);
        if (secondary_->Available()) {
          secondary_->Add(unitBytes, out);
        } else {
          out += kReplacementUtf8;  // the system has no JIS X 0212 table
        }
        return;
      case Unit::kOwn:
        FlushAll(out);
        AppendUtf8(out, unit.codePoint);
        if (unit.second != 0) AppendUtf8(out, unit.second);
        return;
      default:
        FlushAll(out);
        out += kReplacementUtf8;
        return;
    }
  }

  // The bytes end inside a character: keep them for the next chunk, or, at
  // the end of the stream, they are one error.
  void EndInside(std::string_view rest, bool last, std::string& out) {
    FlushAll(out);
    if (last) {
      out += kReplacementUtf8;
    } else {
      carried_.assign(rest.data(), rest.size());
    }
  }

  // Reads the units that begin in the bytes carried over from the last
  // chunk; false when bytes were used up on them, else start is where the
  // rest of bytes begins.
  bool FinishCarried(std::string_view bytes, bool last, std::size_t& start, std::string& out) {
    const std::size_t had = carried_.size();
    std::string joined = carried_;
    joined.append(bytes.substr(0, 4));  // a unit is at most four bytes
    carried_.clear();
    std::size_t at = 0;
    while (at < had) {
      const auto* const unitStart = reinterpret_cast<const unsigned char*>(joined.data()) + at;
      const Unit unit = *unitStart >= 0x80 ? scan_(unitStart, joined.size() - at)
                        : ownTable_      ? Own(*unitStart, 1)
                                         : System(1);
      if (unit.kind == Unit::kIncomplete) {
        EndInside(std::string_view(joined).substr(at), last, out);
        return false;
      }
      if (unit.kind == Unit::kSystem) {
        ToPrimary(std::string_view(joined).substr(at, unit.length), out);
      } else {
        Take(unit, std::string_view(joined).substr(at, unit.length), out);
      }
      at += unit.length;
    }
    start = at - had;
    return true;
  }

  Scanner scan_;
  SystemBatch primary_;
  bool ownTable_;
  bool shiftJis_;
  std::unique_ptr<SystemBatch> secondary_;
  std::string carried_;
};

}  // namespace

std::unique_ptr<TextDecoder::Impl> MakeMultiByteDecoder(Encoding encoding) {
  switch (encoding) {
    case Encoding::kShiftJis:
      return std::make_unique<MultiByteDecoder>(encoding, ScanShiftJis, encoding, true, true);
    case Encoding::kEucJp:
      // Only JIS X 0212 (kSecondary) goes to the system.
      return std::make_unique<MultiByteDecoder>(encoding, ScanEucJp, Encoding::kShiftJis, false, true);
    case Encoding::kGbk:
    case Encoding::kGb18030:
      return std::make_unique<MultiByteDecoder>(encoding, ScanGb18030, Encoding::kGb18030, true);
    case Encoding::kBig5:
      return std::make_unique<MultiByteDecoder>(encoding, ScanBig5, encoding, true);
    default:
      return std::make_unique<MultiByteDecoder>(encoding, ScanEucKr, Encoding::kEucKr, true);
  }
}

}  // namespace linkhaul
