// One-byte encodings through a table of the bytes 0x80-0xFF, made per
// decoder from the system's answer for each byte when the first is met;
// ASCII is copied in runs, or handed on without a copy where the caller
// allows it.
#include <array>
#include <string>

#include "base/ascii_run.h"
#include "encoding/decoders.h"
#include "encoding/single_byte_table.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

// A character's UTF-8 bytes (no character in these tables needs four).
struct Utf8Bytes {
  char bytes[4];  // room for EncodeUtf8, which no character here fills
  unsigned char length;
};

class SingleByteDecoder final : public TextDecoder::Impl {
 public:
  explicit SingleByteDecoder(const HighHalf& half) : half_(half) {}

  // ASCII reads as itself: the run the bytes begin with, often all of
  // them, is handed on as it is. No character is ever cut between chunks.
  TextDecoder::Pieces DecodeInPlace(std::string_view bytes, bool last, std::string& scratch) override {
    const std::size_t ascii = AsciiRunEnd(bytes.data(), 0, bytes.size());
    scratch.clear();
    if (ascii < bytes.size()) Decode(bytes.substr(ascii), last, scratch);
    return {bytes.substr(0, ascii), scratch};
  }

  void Decode(std::string_view bytes, bool /*last*/, std::string& out) override {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
      const std::size_t asciiEnd = AsciiRunEnd(data, i, size);
      out.append(data + i, asciiEnd - i);
      if (asciiEnd < size && !made_) Make();
      for (i = asciiEnd; i < size && static_cast<unsigned char>(data[i]) >= 0x80; ++i) {
        const Utf8Bytes& entry = table_[static_cast<unsigned char>(data[i]) - 0x80];
        out.append(entry.bytes, entry.length);
      }
    }
  }

 private:
  // Made for the first byte beyond ASCII: many pages that do not say their
  // encoding, and are read in this one, have none.
  void Make() {
    for (std::size_t i = 0; i < half_.size(); ++i) {
      table_[i].length = static_cast<unsigned char>(EncodeUtf8(half_[i], table_[i].bytes));
    }
    made_ = true;
  }

  HighHalf half_;
  bool made_ = false;
  std::array<Utf8Bytes, 128> table_{};
};

}  // namespace

std::unique_ptr<TextDecoder::Impl> MakeSingleByteDecoder(Encoding encoding) {
  return std::make_unique<SingleByteDecoder>(SingleByteHighHalf(encoding));
}

}  // namespace linkhaul
