// The East Asian multi-byte encodings, decoded as the Encoding Standard's
// decoders say, with its own indexes (encoding/cjk_index_tables.h): the
// system's converters read some of these tables otherwise, and calling one
// for every few characters was most of a page's reading time.
//
// Each encoding's rules read one character from its first byte on, looking
// ahead as far as the character reaches; where the standard's decoder puts a
// byte back to be read again, the character simply ends before it. A chunk
// that ends inside a character keeps its last bytes for the next chunk.
// Most characters are two bytes found in the index; the decoder's loop
// reads those itself, through a map of lead bytes to rows and of second
// bytes to cells, and leaves everything else to the rules.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "base/ascii_run.h"
#include "base/utf8.h"
#include "encoding/byte_range.h"
#include "encoding/cjk_index_tables.h"
#include "encoding/decoders.h"
#include "encoding/gb18030_tables.h"
#include "encoding/index_words.h"

namespace linkhaul {
namespace {

// What the bytes at a position read as: length bytes taken (0: the bytes at
// hand end inside the character) giving codePoint, and second after it
// when that is not 0.
struct Unit {
  std::size_t length;
  char32_t codePoint;
  char32_t second;
};

constexpr Unit Character(char32_t codePoint, std::size_t length) { return {length, codePoint, 0}; }
constexpr Unit Incomplete() { return {0, 0, 0}; }
constexpr Unit Invalid(std::size_t length) { return {length, kReplacementCharacter, 0}; }
// A byte that cannot end the character: when it is ASCII the decoder reads
// it again after the error, otherwise it is part of the error.
constexpr Unit BadLast(unsigned char byte, std::size_t at) { return Invalid(byte < 0x80 ? at : at + 1); }
// The index's code point for the last byte of a sequence, or the error.
constexpr Unit FromIndex(char32_t codePoint, unsigned char last, std::size_t length) {
  return codePoint != 0 ? Character(codePoint, length) : BadLast(last, length - 1);
}

// For each byte value, where its row (as a lead byte) or its cell (as a
// second byte) begins among the pointers of a two-byte character; -1 when
// the byte is not one.
using ByteMap = std::array<std::int16_t, 256>;

template <class Offset>
constexpr ByteMap MakeByteMap(Offset offset) {
  ByteMap map{};
  for (unsigned byte = 0; byte < 256; ++byte) map[byte] = offset(static_cast<unsigned char>(byte));
  return map;
}

// Each encoding's rules: kRows and kCells for its two-byte characters,
// Lookup for the index and Words for the index as UTF-8 words, and Read for
// the character at bytes[0], a byte of 0x80 or above, with available bytes
// at hand; kLongest is its longest character.

// The two bytes at bytes[0] by the rules' maps, the lead byte known to
// have a row: their pointer, or, when they are no pair, what they read as
// (the error, or the bytes end too soon).
struct PairPointer {
  bool found;
  unsigned pointer;
  Unit otherwise;
};

template <class Rules>
PairPointer ReadPair(const unsigned char* bytes, std::size_t available) {
  if (available < 2) return {false, 0, Incomplete()};
  const int cell = Rules::kCells[bytes[1]];
  if (cell < 0) return {false, 0, BadLast(bytes[1], 1)};
  return {true, static_cast<unsigned>(Rules::kRows[bytes[0]] + cell), {}};
}

struct ShiftJis {
  static constexpr std::size_t kLongest = 2;
  static constexpr ByteMap kRows = MakeByteMap([](unsigned char b) {
    return static_cast<std::int16_t>(InRange(b, 0x81, 0x9F)   ? (b - 0x81) * 188
                                     : InRange(b, 0xE0, 0xFC) ? (b - 0xC1) * 188
                                                              : -1);
  });
  static constexpr ByteMap kCells = MakeByteMap([](unsigned char b) {
    return static_cast<std::int16_t>(InRange(b, 0x40, 0x7E) ? b - 0x40 : InRange(b, 0x80, 0xFC) ? b - 0x41 : -1);
  });
  // The index has no character in the user-defined area: Read gives those.
  static char32_t Lookup(unsigned pointer) { return kJis0208Index[pointer]; }
  static IndexWords Words() { return Jis0208Words(); }

  static Unit Read(const unsigned char* bytes, std::size_t available) {
    const unsigned char lead = bytes[0];
    if (lead == 0x80) return Character(0x80, 1);
    if (InRange(lead, 0xA1, 0xDF)) return Character(0xFF61 - 0xA1 + lead, 1);  // half-width katakana
    if (kRows[lead] < 0) return Invalid(1);
    const PairPointer pair = ReadPair<ShiftJis>(bytes, available);
    if (!pair.found) return pair.otherwise;
    if (pair.pointer >= 8836 && pair.pointer <= 10715) return Character(0xE000 - 8836 + pair.pointer, 2);
    return FromIndex(Lookup(pair.pointer), bytes[1], 2);
  }
};

struct EucJp {
  static constexpr std::size_t kLongest = 3;
  static constexpr ByteMap kRows = MakeByteMap(
      [](unsigned char b) { return static_cast<std::int16_t>(InRange(b, 0xA1, 0xFE) ? (b - 0xA1) * 94 : -1); });
  static constexpr ByteMap kCells =
      MakeByteMap([](unsigned char b) { return static_cast<std::int16_t>(InRange(b, 0xA1, 0xFE) ? b - 0xA1 : -1); });
  static char32_t Lookup(unsigned pointer) { return kJis0208Index[pointer]; }
  static IndexWords Words() { return Jis0208Words(); }

  static Unit Read(const unsigned char* bytes, std::size_t available) {
    const unsigned char lead = bytes[0];
    if (lead == 0x8E) {  // half-width katakana
      if (available < 2) return Incomplete();
      return InRange(bytes[1], 0xA1, 0xDF) ? Character(0xFF61 - 0xA1 + bytes[1], 2) : BadLast(bytes[1], 1);
    }
    if (lead == 0x8F) {  // JIS X 0212: 0x8F and two bytes that are a pair of JIS X 0208's form
      if (available < 2) return Incomplete();
      if (kRows[bytes[1]] < 0) return BadLast(bytes[1], 1);
      const PairPointer pair = ReadPair<EucJp>(bytes + 1, available - 1);
      if (!pair.found) {
        const Unit& unit = pair.otherwise;
        return unit.length == 0 ? unit : Invalid(unit.length + 1);  // 0x8F is part of the error
      }
      return FromIndex(kJis0212Index[pair.pointer], bytes[2], 3);
    }
    if (kRows[lead] < 0) return Invalid(1);
    const PairPointer pair = ReadPair<EucJp>(bytes, available);
    return pair.found ? FromIndex(Lookup(pair.pointer), bytes[1], 2) : pair.otherwise;
  }
};

// GBK's decoder is gb18030's.
struct Gb18030 {
  static constexpr std::size_t kLongest = 4;
  static constexpr ByteMap kRows = MakeByteMap(
      [](unsigned char b) { return static_cast<std::int16_t>(InRange(b, 0x81, 0xFE) ? (b - 0x81) * 190 : -1); });
  static constexpr ByteMap kCells = MakeByteMap([](unsigned char b) {
    return static_cast<std::int16_t>(InRange(b, 0x40, 0x7E) ? b - 0x40 : InRange(b, 0x80, 0xFE) ? b - 0x41 : -1);
  });
  // Every pointer of a pair has a character.
  static char32_t Lookup(unsigned pointer) { return kGb18030Index[pointer]; }
  static IndexWords Words() { return Gb18030Words(); }

  static Unit Read(const unsigned char* bytes, std::size_t available) {
    const unsigned char lead = bytes[0];
    if (lead == 0x80) return Character(0x20AC, 1);
    if (kRows[lead] < 0) return Invalid(1);
    if (available >= 2 && InRange(bytes[1], 0x30, 0x39)) return ReadFour(bytes, available);
    const PairPointer pair = ReadPair<Gb18030>(bytes, available);
    return pair.found ? Character(Lookup(pair.pointer), 2) : pair.otherwise;
  }

  // Four bytes, the second a digit; a bad third or fourth byte is an error
  // of the first alone, and the rest is read again.
  static Unit ReadFour(const unsigned char* bytes, std::size_t available) {
    if (available < 3) return Incomplete();
    if (!InRange(bytes[2], 0x81, 0xFE)) return Invalid(1);
    if (available < 4) return Incomplete();
    if (!InRange(bytes[3], 0x30, 0x39)) return Invalid(1);
    const std::uint32_t pointer =
        (bytes[0] - 0x81u) * 12600 + (bytes[1] - 0x30u) * 1260 + (bytes[2] - 0x81u) * 10 + (bytes[3] - 0x30u);
    const std::optional<char32_t> codePoint = Gb18030RangesCodePoint(pointer);
    return codePoint ? Character(*codePoint, 4) : Invalid(4);
  }
};

struct Big5 {
  static constexpr std::size_t kLongest = 2;
  static constexpr ByteMap kRows = MakeByteMap(
      [](unsigned char b) { return static_cast<std::int16_t>(InRange(b, 0x81, 0xFE) ? (b - 0x81) * 157 : -1); });
  static constexpr ByteMap kCells = MakeByteMap([](unsigned char b) {
    return static_cast<std::int16_t>(InRange(b, 0x40, 0x7E) ? b - 0x40 : InRange(b, 0xA1, 0xFE) ? b - 0x62 : -1);
  });
  // The four pointers with two code points have none in the index: Read gives those.
  static char32_t Lookup(unsigned pointer) { return Big5CodePoint(pointer); }
  static IndexWords Words() { return Big5Words(); }

  static Unit Read(const unsigned char* bytes, std::size_t available) {
    if (kRows[bytes[0]] < 0) return Invalid(1);
    const PairPointer pair = ReadPair<Big5>(bytes, available);
    if (!pair.found) return pair.otherwise;
    // Four pointers stand for a letter with two accents, no precomposed character.
    switch (pair.pointer) {
      case 1133:
        return {2, 0x00CA, 0x0304};
      case 1135:
        return {2, 0x00CA, 0x030C};
      case 1164:
        return {2, 0x00EA, 0x0304};
      case 1166:
        return {2, 0x00EA, 0x030C};
      default:
        return FromIndex(Lookup(pair.pointer), bytes[1], 2);
    }
  }
};

struct EucKr {
  static constexpr std::size_t kLongest = 2;
  static constexpr ByteMap kRows = MakeByteMap(
      [](unsigned char b) { return static_cast<std::int16_t>(InRange(b, 0x81, 0xFE) ? (b - 0x81) * 190 : -1); });
  static constexpr ByteMap kCells =
      MakeByteMap([](unsigned char b) { return static_cast<std::int16_t>(InRange(b, 0x41, 0xFE) ? b - 0x41 : -1); });
  static char32_t Lookup(unsigned pointer) { return kEucKrIndex[pointer]; }
  static IndexWords Words() { return EucKrWords(); }

  static Unit Read(const unsigned char* bytes, std::size_t available) {
    if (kRows[bytes[0]] < 0) return Invalid(1);
    const PairPointer pair = ReadPair<EucKr>(bytes, available);
    return pair.found ? FromIndex(Lookup(pair.pointer), bytes[1], 2) : pair.otherwise;
  }
};

// No character of these encodings takes more UTF-8 bytes than it has bytes
// times this (one byte can give U+FFFD or a half-width katakana).
constexpr std::size_t kMostGrowth = 3;

char* Put(char* out, const Unit& unit) {
  out += EncodeUtf8(unit.codePoint, out);
  if (unit.second != 0) out += EncodeUtf8(unit.second, out);
  return out;
}

void Append(std::string& out, const Unit& unit) {
  AppendUtf8(out, unit.codePoint);
  if (unit.second != 0) AppendUtf8(out, unit.second);
}

template <class Rules>
class MultiByteDecoder final : public TextDecoder::Impl {
 public:
  void Decode(std::string_view bytes, bool last, std::string& out) override {
    std::size_t i = 0;
    if (!carried_.empty() && !FinishCarried(bytes, last, i, out)) return;
    const std::size_t length = DecodeRest(bytes, i, last);  // first: it may move the room
    out.append(room_.data(), length);
  }

  // The text is handed on from the decoder's own room, without a copy.
  TextDecoder::Pieces DecodeInPlace(std::string_view bytes, bool last, std::string& scratch) override {
    scratch.clear();
    std::size_t i = 0;
    if (!carried_.empty() && !FinishCarried(bytes, last, i, scratch)) return {scratch, {}};
    const std::size_t length = DecodeRest(bytes, i, last);  // first: it may move the room
    return {scratch, std::string_view(room_.data(), length)};
  }

 private:
  // Writes the text of bytes from i on into room_ and gives its length;
  // bytes that end inside a character are kept for the next chunk.
  std::size_t DecodeRest(std::string_view bytes, std::size_t i, bool last) {
    const char* const data = bytes.data();
    const auto* const unsignedData = reinterpret_cast<const unsigned char*>(data);
    const std::size_t size = bytes.size();
    // Grown to the most the bytes can give, and never shrunk: a string grown
    // for every chunk is zeroed first, which would cost a quarter of the
    // decoding.
    const std::size_t most = kMostGrowth * (size - i);
    if (room_.size() < most) room_.resize(most);
    char* const begin = &room_[0];
    char* put = begin;
    while (i < size) {
      if (unsignedData[i] < 0x80) {
        const std::size_t asciiEnd = CopyAsciiRun(data, i, size, put);
        put += asciiEnd - i;
        i = asciiEnd;
        continue;
      }
      const std::size_t pairsEnd = ReadPairs(unsignedData, i, size, put);
      if (pairsEnd != i) {
        i = pairsEnd;
        continue;
      }
      if (MakeWordsFor(unsignedData + i, size - i)) continue;
      const Unit unit = Rules::Read(unsignedData + i, size - i);
      if (unit.length == 0) {
        if (last) return static_cast<std::size_t>(Put(put, Invalid(1)) - begin);
        carried_.assign(data + i, size - i);
        break;
      }
      put = Put(put, unit);
      i += unit.length;
    }
    return static_cast<std::size_t>(put - begin);
  }

  // Writes the two-byte characters of the index from bytes[i] on, up to the
  // first byte that begins anything else; gives where they end.
  std::size_t ReadPairs(const unsigned char* bytes, std::size_t i, std::size_t size, char*& put) {
    // Walked by pointers held in registers: put itself, written through a
    // char pointer, would be read back from memory after every store.
    const unsigned char* p = bytes + i;
    const unsigned char* const lastLead = bytes + size - 1;
    const std::uint32_t* const words = words_.Words();
    char* out = put;
    for (; p < lastLead; p += 2) {
      const int row = Rules::kRows[p[0]];
      const int cell = Rules::kCells[p[1]];
      if ((row | cell) < 0) break;
      const auto pointer = static_cast<std::size_t>(row + cell);
      const std::uint32_t word = words[pointer];
      if (word == 0) break;  // perhaps its block is not made yet: MakeWordsFor
      std::memcpy(out, &word, 4);  // the bytes past the character are written over next
      out += word >> 24;
    }
    put = out;
    return static_cast<std::size_t>(p - bytes);
  }

  // Makes the words of the block of the pair at bytes[0], when there is a
  // pair and its block is not made yet; true when it was made now.
  bool MakeWordsFor(const unsigned char* bytes, std::size_t available) {
    if (available < 2) return false;
    const int row = Rules::kRows[bytes[0]];
    const int cell = Rules::kCells[bytes[1]];
    return (row | cell) >= 0 && words_.Make(static_cast<std::size_t>(row + cell));
  }

  // The bytes end inside a character: keep them for the next chunk, or, at
  // the end of the stream, they are one error.
  void EndInside(std::string_view rest, bool last, std::string& out) {
    if (last) {
      out += kReplacementUtf8;
    } else {
      carried_.assign(rest.data(), rest.size());
    }
  }

  // Reads the characters that begin in the bytes carried over from the last
  // chunk; false when bytes were used up on them, else start is where the
  // rest of bytes begins.
  bool FinishCarried(std::string_view bytes, bool last, std::size_t& start, std::string& out) {
    const std::size_t had = carried_.size();
    std::string joined = carried_;
    joined.append(bytes.substr(0, Rules::kLongest));
    carried_.clear();
    const auto* const joinedData = reinterpret_cast<const unsigned char*>(joined.data());
    std::size_t at = 0;
    while (at < had) {
      // An ASCII byte here is one put back after an error.
      const Unit unit =
          joinedData[at] < 0x80 ? Character(joinedData[at], 1) : Rules::Read(joinedData + at, joined.size() - at);
      if (unit.length == 0) {
        EndInside(std::string_view(joined).substr(at), last, out);
        return false;
      }
      Append(out, unit);
      at += unit.length;
    }
    start = at - had;
    return true;
  }

  std::string carried_;
  std::string room_;
  IndexWords words_ = Rules::Words();
};

}  // namespace

std::unique_ptr<TextDecoder::Impl> MakeMultiByteDecoder(Encoding encoding) {
  switch (encoding) {
    case Encoding::kShiftJis:
      return std::make_unique<MultiByteDecoder<ShiftJis>>();
    case Encoding::kEucJp:
      return std::make_unique<MultiByteDecoder<EucJp>>();
    case Encoding::kGbk:
    case Encoding::kGb18030:
      return std::make_unique<MultiByteDecoder<Gb18030>>();
    case Encoding::kBig5:
      return std::make_unique<MultiByteDecoder<Big5>>();
    default:
      return std::make_unique<MultiByteDecoder<EucKr>>();
  }
}

}  // namespace linkhaul
