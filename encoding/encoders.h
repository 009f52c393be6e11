#pragma once
// The encoders behind TextEncoder, one kind of encoding each.
#include <memory>
#include <optional>
#include <string>

#include "encoding/encoding.h"
#include "encoding/text_encoder.h"

namespace linkhaul {

class TextEncoder::Impl {
 public:
  virtual ~Impl() = default;
  // Appends codePoint's bytes; or, when the encoding lacks it, appends what
  // a change of state needs and returns the code point to write a
  // reference to (not always codePoint itself).
  virtual std::optional<char32_t> Append(char32_t codePoint, std::string& out) = 0;
  // Appends what ends the text.
  virtual void Finish(std::string& /*out*/) {}
};

// Shift_JIS, EUC-JP, ISO-2022-JP, GBK, gb18030, Big5 and EUC-KR.
std::unique_ptr<TextEncoder::Impl> MakeEastAsianEncoder(Encoding encoding);

}  // namespace linkhaul
