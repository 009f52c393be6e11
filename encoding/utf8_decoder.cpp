// UTF-8 is checked and copied by our own code: it is most pages' encoding,
// and valid text passes through in long runs.
#include <string>

#include "base/ascii_run.h"
#include "encoding/decoders.h"
#include "base/utf8.h"
#include "base/utf8_sequence.h"

namespace linkhaul {
namespace {

class Utf8Decoder final : public TextDecoder::Impl {
 public:
  void Decode(std::string_view bytes, bool last, std::string& out) override {
    const std::size_t start = FinishCarried(bytes, last, out);
    if (start == std::string_view::npos) return;
    const char* const data = bytes.data();
    const auto* const unsignedData = reinterpret_cast<const unsigned char*>(data);
    const std::size_t size = bytes.size();
    std::size_t runStart = start;
    std::size_t i = start;
    while (i < size) {
      i = SkipValid(unsignedData, i, size);
      if (i == size) break;
      const Utf8Sequence sequence = InspectUtf8(unsignedData + i, size - i);
      if (sequence.kind == Utf8Sequence::kValid) {
        i += sequence.length;
        continue;
      }
      out.append(data + runStart, i - runStart);
      if (sequence.kind == Utf8Sequence::kIncomplete) {
        if (last) {
          out += kReplacementUtf8;
        } else {
          carried_.assign(data + i, size - i);
        }
        return;
      }
      out += kReplacementUtf8;
      i += sequence.length;
      runStart = i;
    }
    out.append(data + runStart, size - runStart);
  }

 private:
  static bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

  // Where the well-formed text from i on ends: ASCII in runs, then the
  // common sequences checked in line; whatever else is left to InspectUtf8.
  static std::size_t SkipValid(const unsigned char* bytes, std::size_t i, std::size_t size) {
    while (i < size) {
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
