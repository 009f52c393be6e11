/*
 * Encodes UTF-8 text one code point at a time. Encode reads a code point, and the encoder chosen
 * at construction either appends its bytes or hands the code point back as lacking, which Encode
 * then writes as a decimal reference. The one-byte encoder builds its reverse table only when a
 * text first needs it.
 */
#include "encoding/text_encoder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "encoding/encoders.h"
#include "encoding/single_byte_table.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

class Utf8Encoder final : public TextEncoder::Impl {
 public:
  std::optional<char32_t> Append(char32_t codePoint, std::string& out) override {
    AppendUtf8(out, codePoint);
    return std::nullopt;
  }
};

// The one-byte encodings and x-user-defined: the decoding table read backwards.
class SingleByteEncoder final : public TextEncoder::Impl {
 public:
  explicit SingleByteEncoder(Encoding encoding) : half_(SingleByteHighHalf(encoding)) {}

  std::optional<char32_t> Append(char32_t codePoint, std::string& out) override {
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
      return std::nullopt;
    }
    // Encode is const, yet this changes the encoder behind its pointer: threads that share one
    // TextEncoder need a lock of their own.
    if (!sorted_) Sort();
    // Only code points are compared, so the '\0' plays no part. Where two bytes decode to the same
    // character, the pairs are sorted by byte next and the lower byte is found.
    const auto found = std::lower_bound(bytes_.begin(), bytes_.end(), std::make_pair(codePoint, '\0'),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    if (found == bytes_.end() || found->first != codePoint) return codePoint;
    out += found->second;
    return std::nullopt;
  }

 private:
  // Sorted for the first character beyond ASCII: most addresses have none.
  void Sort() {
    bytes_.reserve(half_.size());
    for (std::size_t i = 0; i < half_.size(); ++i) {
      // Entry i belongs to byte 0x80 + i, so entry 0x69 gives 0xE9. Bytes that decode to no
      // character are left out, or a replacement character in the text would be written as one of
      // them.
      if (half_[i] != kReplacementCharacter) bytes_.emplace_back(half_[i], static_cast<char>(0x80 + i));
    }
    std::sort(bytes_.begin(), bytes_.end());
    sorted_ = true;
  }

  HighHalf half_;
  bool sorted_ = false;
  std::vector<std::pair<char32_t, char>> bytes_;  // by code point
};

// What browsers write addresses in: UTF-16 and replacement pages give UTF-8.
Encoding OutputEncodingOf(Encoding encoding) {
  if (encoding == Encoding::kUtf16Be || encoding == Encoding::kUtf16Le || encoding == Encoding::kReplacement) {
    return Encoding::kUtf8;
  }
  return encoding;
}

std::unique_ptr<TextEncoder::Impl> MakeEncoder(Encoding encoding) {
  if (encoding == Encoding::kUtf8) return std::make_unique<Utf8Encoder>();
  if (IsSingleByte(encoding) || encoding == Encoding::kXUserDefined) {
    return std::make_unique<SingleByteEncoder>(encoding);
  }
  return MakeEastAsianEncoder(encoding);
}

// For U+20AC this writes "&#8364;" or "%26%238364%3B".
void AppendReference(char32_t codePoint, Unencodable form, std::string& out) {
  const bool percent = form == Unencodable::kPercentEncodedReference;
  out += percent ? "%26%23" : "&#";
  out += std::to_string(static_cast<unsigned long>(codePoint));
  out += percent ? "%3B" : ";";
}

}  // namespace

// output_ is declared before impl_ and so is set first; MakeEncoder reads it.
TextEncoder::TextEncoder(Encoding encoding) : output_(OutputEncodingOf(encoding)), impl_(MakeEncoder(output_)) {}
TextEncoder::TextEncoder(TextEncoder&&) noexcept = default;
TextEncoder& TextEncoder::operator=(TextEncoder&&) noexcept = default;
TextEncoder::~TextEncoder() = default;

std::string TextEncoder::Encode(std::string_view utf8, Unencodable form) const {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    // NextCodePoint moves at past what it read; the loop has no step of its own.
    const std::optional<char32_t> lacking = impl_->Append(NextCodePoint(utf8, at), out);
    if (lacking) AppendReference(*lacking, form, out);
  }
  impl_->Finish(out);
  return out;
}

std::string EncodeText(Encoding encoding, std::string_view utf8) { return TextEncoder(encoding).Encode(utf8); }

}  // namespace linkhaul
