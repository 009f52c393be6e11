// Encoders for the East Asian encodings: the system's table finds a
// character's bytes, our own code keeps to what browsers write (no
// user-defined characters, no near matches, the forms the decoders read).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/utf8.h"
#include "encoding/big5_corrections.h"
#include "encoding/byte_range.h"
#include "encoding/encoders.h"
#include "encoding/gb18030_tables.h"
#include "encoding/system_codec.h"

namespace linkhaul {
namespace {


// A system codec that must exist for the encoder to work.
class Table {
 public:
  Table(Encoding table, Encoding shown) : codec_(table) {
    if (!codec_.Available()) {
      throw Error("This system cannot write text in the encoding " + std::string(EncodingName(shown)));
    }
  }

  // The two bytes the table gives codePoint, or false.
  bool TwoBytes(char32_t codePoint, unsigned char& lead, unsigned char& trail) {
    std::string bytes;
    if (!codec_.Encode(codePoint, bytes) || bytes.size() != 2) return false;
    lead = static_cast<unsigned char>(bytes[0]);
    trail = static_cast<unsigned char>(bytes[1]);
    return true;
  }

  // The single character two bytes read as, or none.
  std::optional<char32_t> Read(unsigned char lead, unsigned char trail) {
    const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::string text;
    if (!codec_.Decode(std::string_view(bytes, 2), text)) return std::nullopt;
    std::size_t at = 0;
    const char32_t codePoint = NextCodePoint(text, at);
    if (at != text.size()) return std::nullopt;
    return codePoint;
  }

 private:
  SystemCodec codec_;
};

void AppendBytes(std::string& out, unsigned lead, unsigned trail) {
  out += static_cast<char>(lead);
  out += static_cast<char>(trail);
}

// The JIS X 0208 characters by their Shift_JIS table, shared by the three
// Japanese encoders.
class Jis0208Pointers {
 public:
  explicit Jis0208Pointers(Encoding shown) : table_(Encoding::kShiftJis, shown) {}

  // The pointer (row * 94 + cell) of codePoint among the JIS X 0208 rows
  // EUC-JP and ISO-2022-JP can write; none past them.
  std::optional<unsigned> Pointer(char32_t codePoint) {
    unsigned char lead = 0;
    unsigned char trail = 0;
    if (codePoint == 0x2212) codePoint = 0xFF0D;  // MINUS SIGN as FULLWIDTH HYPHEN-MINUS
    if (!table_.TwoBytes(codePoint, lead, trail)) return std::nullopt;
    const unsigned pointer = (lead - (lead < 0xA0 ? 0x81u : 0xC1u)) * 188 + trail - (trail < 0x7F ? 0x40u : 0x41u);
    if (pointer < 94 * 94) return pointer;
    // Windows writes the IBM extensions past the JIS rows; the same
    // characters stand in the NEC-selected rows within them.
    return NecSelectedPointer(codePoint);
  }

  Table& ShiftJisTable() { return table_; }

 private:
  static constexpr unsigned kNecSelectedFirst = 8272;
  static constexpr unsigned kNecSelectedEnd = 8836;

  std::optional<unsigned> NecSelectedPointer(char32_t codePoint) {
    if (necSelected_.empty()) {
      for (unsigned pointer = kNecSelectedFirst; pointer < kNecSelectedEnd; ++pointer) {
        const unsigned row = pointer / 188;
        const unsigned cell = pointer % 188;
        const std::optional<char32_t> read = table_.Read(
            static_cast<unsigned char>(row + 0xC1), static_cast<unsigned char>(cell + (cell < 0x3F ? 0x40 : 0x41)));
        necSelected_.emplace_back(read.value_or(0), pointer);
      }
    }
    for (const auto& [character, pointer] : necSelected_) {
      if (character == codePoint) return pointer;
    }
    return std::nullopt;
  }

  Table table_;
  std::vector<std::pair<char32_t, unsigned>> necSelected_;  // read at first need
};

bool IsUserDefinedArea(char32_t codePoint) { return codePoint >= 0xE000 && codePoint <= 0xE757; }

class ShiftJisEncoder final : public TextEncoder::Impl {
 public:
  ShiftJisEncoder() : jis_(Encoding::kShiftJis) {}

  std::optional<char32_t> Append(char32_t codePoint, std::string& out) override {
    if (codePoint <= 0x80) {
      out += static_cast<char>(codePoint);
    } else if (codePoint == 0x00A5 || codePoint == 0x203E) {
      out += codePoint == 0x00A5 ? '\x5C' : '\x7E';
    } else if (codePoint >= 0xFF61 && codePoint <= 0xFF9F) {
      out += static_cast<char>(codePoint - 0xFF61 + 0xA1);
    } else {
      unsigned char lead = 0;
      unsigned char trail = 0;
      if (IsUserDefinedArea(codePoint) ||
          !jis_.ShiftJisTable().TwoBytes(codePoint == 0x2212 ? 0xFF0D : codePoint, lead, trail)) {
        return codePoint;
      }
      AppendBytes(out, lead, trail);
    }
    return std::nullopt;
  }

 private:
  Jis0208Pointers jis_;
};

class EucJpEncoder final : public TextEncoder::Impl {
 public:
  EucJpEncoder() : jis_(Encoding::kEucJp) {}

  std::optional<char32_t> Append(char32_t codePoint, std::string& out) override {
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
    } else if (codePoint == 0x00A5 || codePoint == 0x203E) {
      out += codePoint == 0x00A5 ? '\x5C' : '\x7E';
    } else if (codePoint >= 0xFF61 && codePoint <= 0xFF9F) {
      AppendBytes(out, 0x8E, codePoint - 0xFF61 + 0xA1);
    } else {
      const std::optional<unsigned> pointer = jis_.Pointer(codePoint);
      if (!pointer) return codePoint;
      AppendBytes(out, *pointer / 94 + 0xA1, *pointer % 94 + 0xA1);
    }
    return std::nullopt;
  }

 private:
  Jis0208Pointers jis_;
};

// Half-width katakana U+FF61-U+FF9F as the full-width ones ISO-2022-JP has.
// clang-format off
constexpr char16_t kFullWidthKatakana[63] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
// clang-format on

class Iso2022JpEncoder final : public TextEncoder::Impl {
 public:
  Iso2022JpEncoder() : jis_(Encoding::kIso2022Jp) {}

  std::optional<char32_t> Append(char32_t codePoint, std::string& out) override {
    if (state_ != State::kJis0208 && (codePoint == 0x0E || codePoint == 0x0F || codePoint == 0x1B)) {
      return char32_t{0xFFFD};  // never let text switch the decoder's state
    }
    const bool ascii = codePoint < 0x80;
    if (state_ == State::kAscii && ascii) {
      out += static_cast<char>(codePoint);
      return std::nullopt;
    }
    if (state_ == State::kRoman &&
        ((ascii && codePoint != 0x5C && codePoint != 0x7E) || codePoint == 0x00A5 || codePoint == 0x203E)) {
      out += codePoint == 0x00A5 ? '\x5C' : codePoint == 0x203E ? '\x7E' : static_cast<char>(codePoint);
      return std::nullopt;
    }
    if (ascii) {
      Switch(State::kAscii, out);
      return Append(codePoint, out);
    }
    if (codePoint == 0x00A5 || codePoint == 0x203E) {
      Switch(State::kRoman, out);
      return Append(codePoint, out);
    }
    const char32_t wide =
        codePoint >= 0xFF61 && codePoint <= 0xFF9F ? kFullWidthKatakana[codePoint - 0xFF61] : codePoint;
    const std::optional<unsigned> pointer = jis_.Pointer(wide);
    if (!pointer) {
      if (state_ == State::kJis0208) Switch(State::kAscii, out);  // the reference is written in ASCII
      return codePoint;
    }
    if (state_ != State::kJis0208) Switch(State::kJis0208, out);
    AppendBytes(out, *pointer / 94 + 0x21, *pointer % 94 + 0x21);
    return std::nullopt;
  }

  void Finish(std::string& out) override {
    if (state_ != State::kAscii) Switch(State::kAscii, out);
  }

 private:
  enum class State { kAscii, kRoman, kJis0208 };

  void Switch(State state, std::string& out) {
    state_ = state;
    out += state == State::kAscii ? "\x1B(B" : state == State::kRoman ? "\x1B(J" : "\x1B$B";
  }

  Jis0208Pointers jis_;
  State state_ = State::kAscii;
};

// Private-use characters that gb18030 writes as these two bytes, although
// the decoder reads the bytes as other characters.
struct FixedPair {
  char32_t codePoint;
  unsigned char lead;
  unsigned char trail;
};

// clang-format off
constexpr FixedPair kGbFixedPairs[] = {
    {0xE78D, 0xA6, 0xD9}, {0xE78E, 0xA6, 0xDA}, {0xE78F, 0xA6, 0xDB}, {0xE790, 0xA6, 0xDC}, {0xE791, 0xA6, 0xDD},
    {0xE792, 0xA6, 0xDE}, {0xE793, 0xA6, 0xDF}, {0xE794, 0xA6, 0xEC}, {0xE795, 0xA6, 0xED}, {0xE796, 0xA6, 0xF3},
    {0xE81E, 0xFE, 0x59}, {0xE826, 0xFE, 0x61}, {0xE82B, 0xFE, 0x66}, {0xE82C, 0xFE, 0x67}, {0xE832, 0xFE, 0x6D},
    {0xE843, 0xFE, 0x7E}, {0xE854, 0xFE, 0x90}, {0xE864, 0xFE, 0xA0},
};
// clang-format on

class GbEncoder final : public TextEncoder::Impl {
 public:
  explicit GbEncoder(Encoding encoding) : table_(Encoding::kGb18030, encoding), gbk_(encoding == Encoding::kGbk) {}

  std::optional<char32_t> Append(char32_t codePoint, std::string& out) override {
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
      return std::nullopt;
    }
    if (codePoint == 0xE5E5) return codePoint;  // its bytes read as U+3000
    if (gbk_ && codePoint == 0x20AC) {
      out += '\x80';
      return std::nullopt;
    }
    for (const FixedPair& pair : kGbFixedPairs) {
      if (pair.codePoint == codePoint) {
        AppendBytes(out, pair.lead, pair.trail);
        return std::nullopt;
      }
    }
    unsigned char lead = 0;
    unsigned char trail = 0;
    if (Gb18030CorrectedBytes(codePoint, lead, trail) || (codePoint < 0x10000 && FromTable(codePoint, lead, trail))) {
      AppendBytes(out, lead, trail);
      return std::nullopt;
    }
    if (gbk_) return codePoint;
    const std::uint32_t pointer = Gb18030RangesPointer(codePoint);
    const unsigned char bytes[] = {
        static_cast<unsigned char>(pointer / 12600 + 0x81), static_cast<unsigned char>(pointer % 12600 / 1260 + 0x30),
        static_cast<unsigned char>(pointer % 1260 / 10 + 0x81), static_cast<unsigned char>(pointer % 10 + 0x30)};
    out.append(reinterpret_cast<const char*>(bytes), 4);
    return std::nullopt;
  }

 private:
  // Two bytes from the system's table that read back as codePoint.
  bool FromTable(char32_t codePoint, unsigned char& lead, unsigned char& trail) {
    if (!table_.TwoBytes(codePoint, lead, trail) || lead < 0x81 || InRange(trail, 0x30, 0x39)) return false;
    const std::optional<char32_t> corrected = Gb18030PairCorrection(lead, trail);
    return !corrected || *corrected == codePoint;
  }

  Table table_;
  bool gbk_;
};

// Big5 and EUC-KR: two bytes from the table, or nothing. Big5 writes no
// Hong Kong additions, and the box-drawing characters and two ideographs
// that it has twice in their later place.
class TwoByteEncoder final : public TextEncoder::Impl {
 public:
  explicit TwoByteEncoder(Encoding encoding) : table_(encoding, encoding), big5_(encoding == Encoding::kBig5) {}

  std::optional<char32_t> Append(char32_t codePoint, std::string& out) override {
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
      return std::nullopt;
    }
    if (big5_) {
      switch (codePoint) {
        case 0x2550:
          AppendBytes(out, 0xF9, 0xF9);
          return std::nullopt;
        case 0x255E:
          AppendBytes(out, 0xF9, 0xE9);
          return std::nullopt;
        case 0x2561:
          AppendBytes(out, 0xF9, 0xEB);
          return std::nullopt;
        case 0x256A:
          AppendBytes(out, 0xF9, 0xEA);
          return std::nullopt;
        case 0x5341:
          AppendBytes(out, 0xA4, 0x51);
          return std::nullopt;
        case 0x5345:
          AppendBytes(out, 0xA4, 0xCA);
          return std::nullopt;
        default:
          break;
      }
    }
    const std::optional<unsigned> pointer = big5_ ? Big5Pointer(codePoint) : EucKrPointer(codePoint);
    if (!pointer) return codePoint;
    if (big5_) {
      const unsigned trail = *pointer % 157;
      AppendBytes(out, *pointer / 157 + 0x81, trail + (trail < 0x3F ? 0x40 : 0x62));
    } else {
      AppendBytes(out, *pointer / 190 + 0x81, *pointer % 190 + 0x41);
    }
    return std::nullopt;
  }

 private:
  // The first pointer with codePoint outside the Hong Kong rows, from our
  // corrections or the system's table (where the corrections agree).
  std::optional<unsigned> Big5Pointer(char32_t codePoint) {
    std::optional<unsigned> pointer = Big5CorrectedPointer(codePoint);
    unsigned char lead = 0;
    unsigned char trail = 0;
    if (table_.TwoBytes(codePoint, lead, trail) && lead >= 0xA1 && (InRange(trail, 0x40, 0x7E) || InRange(trail, 0xA1, 0xFE))) {
      const unsigned fromTable = (lead - 0x81u) * 157 + trail - (trail < 0x7F ? 0x40u : 0x62u);
      const Big5Correction correction = Big5PointerCorrection(fromTable);
      if ((!correction.found || correction.codePoint == codePoint) && (!pointer || fromTable < *pointer)) {
        pointer = fromTable;
      }
    }
    return pointer;
  }

  // The user-defined rows 0xC9 and 0xFE are no characters.
  std::optional<unsigned> EucKrPointer(char32_t codePoint) {
    unsigned char lead = 0;
    unsigned char trail = 0;
    if (!table_.TwoBytes(codePoint, lead, trail) || lead < 0x81 || lead == 0xC9 || lead == 0xFE || trail < 0x41) {
      return std::nullopt;
    }
    return (lead - 0x81u) * 190 + trail - 0x41u;
  }

  Table table_;
  bool big5_;
};

}  // namespace

std::unique_ptr<TextEncoder::Impl> MakeEastAsianEncoder(Encoding encoding) {
  switch (encoding) {
    case Encoding::kShiftJis:
      return std::make_unique<ShiftJisEncoder>();
    case Encoding::kEucJp:
      return std::make_unique<EucJpEncoder>();
    case Encoding::kIso2022Jp:
      return std::make_unique<Iso2022JpEncoder>();
    case Encoding::kGbk:
    case Encoding::kGb18030:
      return std::make_unique<GbEncoder>(encoding);
    default:
      return std::make_unique<TwoByteEncoder>(encoding);  // Big5, EUC-KR
  }
}

}  // namespace linkhaul
