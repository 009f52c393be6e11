// UTF-8 is checked by our own code: it is most pages' encoding, and valid
// text passes through in long runs, handed on without a copy where the
// caller allows it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/ascii_run.h"
#include "base/byte_scan.h"  // LH_HAVE_SSE2
#include "encoding/decoders.h"
#include "base/utf8.h"
#include "base/utf8_sequence.h"

namespace linkhaul {
namespace {

class Utf8Decoder final : public TextDecoder::Impl {
 public:
  void Decode(std::string_view bytes, bool last, std::string& out) override {
    const std::size_t start = FinishCarried(bytes, last, out);
    if (start != std::string_view::npos) DecodeFrom(bytes, start, last, out);
  }

  // Valid text, the usual page, is handed on as it is; only a character cut
  // by the chunk's end is kept back, for the next bytes to complete.
  TextDecoder::Pieces DecodeInPlace(std::string_view bytes, bool last, std::string& scratch) override {
    scratch.clear();
    const std::size_t start = FinishCarried(bytes, last, scratch);
    if (start == std::string_view::npos) return {scratch, {}};
    const std::size_t valid = ValidEnd(bytes, start);
    if (valid == bytes.size()) return {scratch, bytes.substr(start)};
    const Utf8Sequence sequence = Inspect(bytes, valid);
    if (sequence.kind == Utf8Sequence::kIncomplete && !last) {
      carried_.assign(bytes.substr(valid));
      return {scratch, bytes.substr(start, valid - start)};
    }
    scratch.append(bytes, start, valid - start);
    DecodeFrom(bytes, valid, last, scratch);
    return {scratch, {}};
  }

 private:
  static bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

  static Utf8Sequence Inspect(std::string_view bytes, std::size_t i) {
    return InspectUtf8(reinterpret_cast<const unsigned char*>(bytes.data()) + i, bytes.size() - i);
  }

  // Appends the text of bytes from i on, keeping a character cut by their
  // end for the next bytes unless they are the last.
  void DecodeFrom(std::string_view bytes, std::size_t i, bool last, std::string& out) {
    for (;;) {
      const std::size_t valid = ValidEnd(bytes, i);
      out.append(bytes, i, valid - i);
      if (valid == bytes.size()) return;
      const Utf8Sequence sequence = Inspect(bytes, valid);
      if (sequence.kind == Utf8Sequence::kIncomplete) {
        if (last) {
          out += kReplacementUtf8;
        } else {
          carried_.assign(bytes.substr(valid));
        }
        return;
      }
      out += kReplacementUtf8;
      i = valid + sequence.length;
    }
  }

  // Where the well-formed text from i on ends: at an error, at a character
  // cut by the end of bytes, or at their end.
  static std::size_t ValidEnd(std::string_view bytes, std::size_t i) {
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (;;) {
      i = SkipValid(data, i, bytes.size());
      if (i == bytes.size()) return i;
      const Utf8Sequence sequence = Inspect(bytes, i);
      if (sequence.kind != Utf8Sequence::kValid) return i;
      i += sequence.length;
    }
  }

  // Where the well-formed text from i on ends: sixteen bytes at a time
  // while they hold only ASCII and the common sequences, the rest of a
  // block that holds others byte by byte; whatever else is left to
  // InspectUtf8.
  static std::size_t SkipValid(const unsigned char* bytes, std::size_t i, std::size_t size) {
    for (;;) {
      std::size_t limit = size;
#ifdef LH_HAVE_SSE2
      i = SkipCommonBlocks(bytes, i, size);
      limit = std::min(size, i + 32);  // past the block not taken
#endif
      i = SkipCommon(bytes, i, size, limit);
      if (i < limit || i == size) return i;
    }
  }

  // ASCII in runs, then the common sequences checked in line, from i on
  // while i is before limit.
  static std::size_t SkipCommon(const unsigned char* bytes, std::size_t i, std::size_t size, std::size_t limit) {
    while (i < limit) {
      const unsigned char lead = bytes[i];
      if (lead < 0x80) {
        // A single space between words is not worth a run search.
        i = i + 1 < size && bytes[i + 1] < 0x80 ? AsciiRunEnd(reinterpret_cast<const char*>(bytes), i, size) : i + 1;
      } else if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && IsContinuation(bytes[i + 1])) {
        i += 2;
      } else if (lead >= 0xE1 && lead <= 0xEC && i + 2 < size && IsContinuation(bytes[i + 1]) &&
                 IsContinuation(bytes[i + 2])) {
        i += 3;  // the three-byte leads without excluded ranges
      } else {
        return i;
      }
    }
    return i;
  }

#ifdef LH_HAVE_SSE2
  // Whole blocks of sixteen bytes from i (where a character begins) on that
  // hold only ASCII, continuation bytes and the leads C2-DF, E1-EC and
  // EE-EF (those whose continuation bytes may be any), each lead followed
  // by as many continuation bytes as it asks for. Gives where a character
  // begins at or before the first block that is not such, or that the end
  // cuts. A block is well formed when the continuation bytes that its
  // leads and those of the block before ask for are exactly its
  // continuation bytes: one test of all sixteen lanes.
  static std::size_t SkipCommonBlocks(const unsigned char* bytes, std::size_t i, std::size_t size) {
    const std::size_t start = i;
    // The leads of the block before i, of two bytes or more and of three.
    __m128i lastFromC2 = _mm_setzero_si128();
    __m128i lastFromE0 = _mm_setzero_si128();
    while (i + 16 <= size) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      if (_mm_movemask_epi8(block) == 0 && !EndsInside(bytes, start, i)) {
        // Most pages are mostly ASCII, in long runs: on to the next byte that is not.
        i = AsciiRunEnd(reinterpret_cast<const char*>(bytes), i + 16, size);
        lastFromC2 = lastFromE0 = _mm_setzero_si128();
        continue;
      }
      const auto from = [block](unsigned char byte) {  // unsigned byte >= byte
        return _mm_cmpeq_epi8(_mm_max_epu8(block, _mm_set1_epi8(static_cast<char>(byte))), block);
      };
      const auto is = [block](unsigned char byte) {
        return _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(byte)));
      };
      // 0x80-0xBF: below 0xC0 as a signed byte, which no ASCII byte is.
      const __m128i continuation = _mm_cmplt_epi8(block, _mm_set1_epi8(static_cast<char>(0xC0)));
      const __m128i fromC2 = from(0xC2);
      const __m128i fromE0 = from(0xE0);
      const __m128i asked =
          _mm_or_si128(_mm_or_si128(_mm_slli_si128(fromC2, 1), _mm_srli_si128(lastFromC2, 15)),
                       _mm_or_si128(_mm_slli_si128(fromE0, 2), _mm_srli_si128(lastFromE0, 14)));
      // Leads left to the byte-by-byte reading: C0 and C1, E0, ED, and F0 on.
      const __m128i others =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(block, _mm_set1_epi8(static_cast<char>(0xFE))),
                                                   _mm_set1_epi8(static_cast<char>(0xC0))),
                                    from(0xF0)),
                       _mm_or_si128(is(0xE0), is(0xED)));
      if (_mm_movemask_epi8(_mm_or_si128(_mm_xor_si128(asked, continuation), others)) != 0) break;
      lastFromC2 = fromC2;
      lastFromE0 = fromE0;
      i += 16;
    }
    // A character begun before i is read again from its lead byte.
    if (EndsInside(bytes, start, i)) {
      do {
        --i;
      } while (IsContinuation(bytes[i]));
    }
    return i;
  }

  // Whether the block that ends at i, taken above from start on, ends inside
  // a character: a lead of two bytes or more last, or one of three before it.
  static bool EndsInside(const unsigned char* bytes, std::size_t start, std::size_t i) {
    return i > start && (bytes[i - 1] >= 0xC0 || (i - start >= 2 && bytes[i - 2] >= 0xE0));
  }

#endif

  // Completes the sequence the last chunk ended inside; returns where the
  // rest of bytes begins, or npos when bytes were used up.
  std::size_t FinishCarried(std::string_view bytes, bool last, std::string& out) {
    if (carried_.empty()) return 0;
    const std::size_t had = carried_.size();
    std::string joined = carried_;
    joined.append(bytes.substr(0, 4));
    carried_.clear();
    const Utf8Sequence sequence = InspectUtf8(reinterpret_cast<const unsigned char*>(joined.data()), joined.size());
    if (sequence.kind == Utf8Sequence::kIncomplete) {
      // A sequence is at most four bytes, so all of bytes are in joined.
      if (last) {
        out += kReplacementUtf8;
      } else {
        carried_ = joined;
      }
      return std::string_view::npos;
    }
    if (sequence.kind == Utf8Sequence::kValid) {
      out.append(joined, 0, sequence.length);
    } else {
      out += kReplacementUtf8;
    }
    // The bytes carried were a valid start, so the sequence or the error
    // reaches into bytes (or, for an error, ends just before it).
    return sequence.length - had;
  }

  std::string carried_;
};

}  // namespace

std::unique_ptr<TextDecoder::Impl> MakeUtf8Decoder() { return std::make_unique<Utf8Decoder>(); }

}  // namespace linkhaul
