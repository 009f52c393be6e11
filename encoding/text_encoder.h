#pragma once
// Text written back in a page's encoding, the way browsers write the query
// of an address on a page that is not UTF-8: each character in the bytes
// the encoding gives it, and a character the encoding lacks as a numeric
// character reference to it.
#include <memory>
#include <string>
#include <string_view>

#include "encoding/encoding.h"

namespace linkhaul {

// How a character the encoding lacks is written (N: its code point in decimal).
enum class Unencodable {
  kNumericReference,         // "&#N;"
  kPercentEncodedReference,  // "%26%23N%3B": the form of a URL's query, left alone by percent-encoding
};

class TextEncoder {
 public:
  // UTF-16 and the replacement encoding write UTF-8, as browsers do for
  // addresses. Throws Error when the system has no table for the encoding.
  explicit TextEncoder(Encoding encoding);
  TextEncoder(TextEncoder&&) noexcept;
  TextEncoder& operator=(TextEncoder&&) noexcept;
  ~TextEncoder();

  // utf8 (text that is not UTF-8 reads as U+FFFD) in the encoding's bytes.
  std::string Encode(std::string_view utf8, Unencodable form = Unencodable::kNumericReference) const;

  // The encoding the bytes are in.
  Encoding OutputEncoding() const { return output_; }

  class Impl;

 private:
  Encoding output_;
  std::unique_ptr<Impl> impl_;
};

// TextEncoder(encoding).Encode(utf8): for a single use.
std::string EncodeText(Encoding encoding, std::string_view utf8);

}  // namespace linkhaul
