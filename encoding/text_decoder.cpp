/*
 * Picks a decoder for the encoding once, at construction, and forwards every later call to it.
 * What must survive between chunks, such as half a character, stays in that decoder, so one
 * TextDecoder serves one stream: its chunks go in by order, with last set on the final one.
 */
#include "encoding/text_decoder.h"

#include "encoding/decoders.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

// Encodings that must not be read at all (ISO-2022-KR, HZ and the like):
// the whole stream is one U+FFFD.
class ReplacementDecoder final : public TextDecoder::Impl {
 public:
  void Decode(std::string_view bytes, bool /*last*/, std::string& out) override {
    // An empty chunk reports nothing, so a stream without bytes gives no text. The flag is never
    // cleared: a decoder used for a second stream would add nothing to it.
    if (bytes.empty() || reported_) return;
    out += kReplacementUtf8;
    reported_ = true;
  }

 private:
  bool reported_ = false;
};

std::unique_ptr<TextDecoder::Impl> MakeDecoder(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return MakeUtf8Decoder();
    case Encoding::kUtf16Be:
      return MakeUtf16Decoder(true);
    case Encoding::kUtf16Le:
      return MakeUtf16Decoder(false);
    case Encoding::kReplacement:
      return std::make_unique<ReplacementDecoder>();
    case Encoding::kIso2022Jp:
      return MakeIso2022JpDecoder();
    case Encoding::kShiftJis:
    case Encoding::kEucJp:
    case Encoding::kGbk:
    case Encoding::kGb18030:
    case Encoding::kBig5:
    case Encoding::kEucKr:
      return MakeMultiByteDecoder(encoding);
    // An encoding without a case of its own lands here, so a new multi-byte one needs a case
    // above.
    default:
      return MakeSingleByteDecoder(encoding);  // the one-byte encodings and x-user-defined
  }
}

}  // namespace

TextDecoder::TextDecoder(Encoding encoding) : encoding_(encoding), impl_(MakeDecoder(encoding)) {}
TextDecoder::TextDecoder(TextDecoder&&) noexcept = default;
TextDecoder& TextDecoder::operator=(TextDecoder&&) noexcept = default;
TextDecoder::~TextDecoder() = default;

void TextDecoder::Decode(std::string_view bytes, bool last, std::string& out) { impl_->Decode(bytes, last, out); }

TextDecoder::Pieces TextDecoder::DecodeInPlace(std::string_view bytes, bool last, std::string& scratch) {
  return impl_->DecodeInPlace(bytes, last, scratch);
}

std::string TextDecoder::Decode(std::string_view bytes, bool last) {
  std::string out;
  impl_->Decode(bytes, last, out);
  return out;
}

}  // namespace linkhaul
