// UTF-8 is checked by our own code: it is most pages' encoding, and valid
// text passes through in long runs, handed on without a copy where the
// caller allows it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/ascii_run.h"
#include "base/byte_scan.h"  // LH_HAVE_SSE2
#include "encoding/decoders.h"
#include "encoding/utf8_blocks.h"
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
  // while they are well formed, the rest of a block that is not byte by
  // byte; whatever the common sequences leave to InspectUtf8.
  static std::size_t SkipValid(const unsigned char* bytes, std::size_t i, std::size_t size) {
    for (;;) {
      std::size_t limit = size;
#ifdef LH_HAVE_SSE2
      static const utf8_blocks::SkipValidBlocksFunction skipValidBlocks = utf8_blocks::FastestSkipValidBlocks();
      i = skipValidBlocks(bytes, i, size);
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
