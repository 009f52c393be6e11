// UTF-16 pages (they begin with a byte order mark) are decoded by our own
// code: pairing surrogates across chunks is simpler here than through the
// system.
#include <optional>
#include <string>

#include "encoding/decoders.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

class Utf16Decoder final : public TextDecoder::Impl {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  void Decode(std::string_view bytes, bool last, std::string& out) override {
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    if (leadByte_ && !bytes.empty()) {
      Take(Unit(*leadByte_, data[0]), out);
      leadByte_.reset();
      i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2) Take(Unit(data[i], data[i + 1]), out);
    if (i < bytes.size()) leadByte_ = data[i];
    if (last && (leadByte_ || leadSurrogate_)) {
      out += kReplacementUtf8;
      leadByte_.reset();
      leadSurrogate_.reset();
    }
  }

 private:
  char16_t Unit(unsigned char first, unsigned char second) const {
    return static_cast<char16_t>(bigEndian_ ? (first << 8) | second : (second << 8) | first);
  }

  void Take(char16_t unit, std::string& out) {
    if (leadSurrogate_) {
      const char16_t lead = *leadSurrogate_;
      leadSurrogate_.reset();
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((char32_t{lead} - 0xD800) << 10) + (char32_t{unit} - 0xDC00));
        return;
      }
      out += kReplacementUtf8;  // an unpaired lead; the unit after it counts on its own
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      leadSurrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      out += kReplacementUtf8;
    } else {
      AppendUtf8(out, unit);
    }
  }

  bool bigEndian_;
  std::optional<unsigned char> leadByte_;
  std::optional<char16_t> leadSurrogate_;
};

}  // namespace

std::unique_ptr<TextDecoder::Impl> MakeUtf16Decoder(bool bigEndian) {
  return std::make_unique<Utf16Decoder>(bigEndian);
}

}  // namespace linkhaul
